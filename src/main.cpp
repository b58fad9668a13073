#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setObjectName("main");
  window.setWindowTitle("Zek Editor - Pixel Editor");
  window.resize(800, 600);
  window.show();
  return app.exec();
}
