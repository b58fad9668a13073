// About and the update dialog, opened from the application menu and the File menu.
#include "shell/about/about_dialog.hpp"
#include "shell/app/dialog_flows.hpp"
#include "shell/tabs/document_tabs.hpp"
#include "shell/update/update_dialog.hpp"
#include "ui/strings/string_table.hpp"

namespace zek {

void DialogFlows::openAbout() {
  show(FlowDialog::About, new AboutDialog(&window_, parts_.strings, closer(FlowDialog::About)));
}

void DialogFlows::openUpdate() {
  const bool japanese = parts_.shell.japanese();
  UpdateServices services{
      .host = &parts_.host, .language = japanese ? "ja" : "en", .dirtyTitles = [this] {
        std::vector<std::string> titles;
        for (const DocumentTab* tab : parts_.tabs.getDirtyTabs()) titles.push_back(tab->title);
        return titles;
      }};
  auto* dialog = new UpdateDialog(&window_, parts_.strings, std::move(services));
  QObject::connect(dialog, &UpdateDialog::closeRequested, dialog, closer(FlowDialog::Update));
  show(FlowDialog::Update, dialog);
}

}  // namespace zek
