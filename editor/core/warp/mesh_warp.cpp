#include <algorithm>
#include <cmath>
#include <functional>

#include "core/model/point_math.hpp"
#include "core/warp/warp.hpp"
#include "core/warp/warp_messages.hpp"

namespace zek {

namespace {

Point cubicBezierPoint(Point p0, Point p1, Point p2, Point p3, double t) {
  const double u = 1 - t;
  const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
  return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

// The cell's two triangles (TL, TR, BR) and (TL, BR, BL), source and destination alike.
void rasterizeQuad(Bytes& out, const Bytes& px, int w, int h, Supersampler& image,
                   const std::array<Point, 4>& s, const std::array<Point, 4>& d) {
  rasterizeTriangle(out, w, h, px, w, h, image, {s[0], s[1], s[3]}, {d[0], d[1], d[3]});
  rasterizeTriangle(out, w, h, px, w, h, image, {s[0], s[3], s[2]}, {d[0], d[3], d[2]});
}

Result<Bytes> finish(Bytes out, const Supersampler& image) {
  if (image.error()) return fail(*image.error());
  return out;
}

// Each cell quad {TL, TR, BL, BR}, source then destination; the walk ends when `visit`
// answers false.
using QuadVisit = std::function<bool(const std::array<Point, 4>&, const std::array<Point, 4>&)>;

Status checkMesh(const MeshGrid& g) {
  const std::size_t need =
      static_cast<std::size_t>(g.cols + 1) * static_cast<std::size_t>(g.rows + 1);
  if (g.cols < 1 || g.rows < 1) return fail(warp_messages::meshSize(g.cols, g.rows));
  if (g.src.size() != need || g.dst.size() != need) {
    return fail(warp_messages::meshPoints(need, std::min(g.src.size(), g.dst.size())));
  }
  return {};
}

void meshQuads(const MeshGrid& g, const QuadVisit& visit) {
  for (int r = 0; r < g.rows; ++r) {
    for (int c = 0; c < g.cols; ++c) {
      const std::size_t tl = static_cast<std::size_t>(r) * (g.cols + 1) + c, tr = tl + 1;
      const std::size_t bl = tl + g.cols + 1, br = bl + 1;
      if (!visit({g.src[tl], g.src[tr], g.src[bl], g.src[br]},
                 {g.dst[tl], g.dst[tr], g.dst[bl], g.dst[br]})) {
        return;
      }
    }
  }
}

struct GridLines {
  std::vector<double> xs, ys;
};

Result<GridLines> checkBezier(const BezierMesh& m, int w, int h) {
  if (m.cols < 1 || m.rows < 1) return fail(warp_messages::bezierSize(m.cols, m.rows));
  const std::size_t cols = m.cols, rows = m.rows;
  if (m.anchors.size() != (cols + 1) * (rows + 1)) {
    return fail(warp_messages::bezierList("anchors", (cols + 1) * (rows + 1)));
  }
  if (m.hEdges.size() != cols * (rows + 1)) {
    return fail(warp_messages::bezierList("hEdges", cols * (rows + 1)));
  }
  if (m.vEdges.size() != (cols + 1) * rows) {
    return fail(warp_messages::bezierList("vEdges", (cols + 1) * rows));
  }
  GridLines lines{m.xs ? *m.xs : evenLines(w, m.cols), m.ys ? *m.ys : evenLines(h, m.rows)};
  if (lines.xs.size() != cols + 1) {
    return fail(warp_messages::meshLines("x", cols + 1, lines.xs.size()));
  }
  if (lines.ys.size() != rows + 1) {
    return fail(warp_messages::meshLines("y", rows + 1, lines.ys.size()));
  }
  return lines;
}

int subdivisions(double subdiv) {
  const double fl = std::floor(subdiv);
  return std::isfinite(fl) && fl > 1 ? static_cast<int>(std::min(fl, 1e6)) : 1;
}

// The n × n sub-quads of every patch.
void bezierQuads(const BezierMesh& m, const GridLines& lines, int n, const QuadVisit& visit) {
  const std::size_t cols = m.cols, rows = m.rows;
  const std::vector<double>&xs = lines.xs, &ys = lines.ys;
  auto anchor = [&](std::size_t c, std::size_t r) { return m.anchors[r * (cols + 1) + c]; };
  std::vector<Point> dTop(n + 1), sTop(n + 1), dBot(n + 1), sBot(n + 1);
  for (std::size_t r = 0; r < rows; ++r) {
    for (std::size_t c = 0; c < cols; ++c) {
      const Point A = anchor(c, r), B = anchor(c + 1, r), C = anchor(c, r + 1),
                  D = anchor(c + 1, r + 1);
      const HandlePair &top = m.hEdges[r * cols + c], &bottom = m.hEdges[(r + 1) * cols + c];
      const HandlePair &left = m.vEdges[r * (cols + 1) + c],
                       &right = m.vEdges[r * (cols + 1) + c + 1];
      // One row of patch points (destination and source) at v = j / n.
      auto patchRow = [&](int j, std::vector<Point>& dst, std::vector<Point>& src) {
        const double v = static_cast<double>(j) / n;
        const Point l = cubicBezierPoint(A, left.h1, left.h2, C, v);
        const Point rr = cubicBezierPoint(B, right.h1, right.h2, D, v);
        for (int i = 0; i <= n; ++i) {
          const double u = static_cast<double>(i) / n;
          const Point t = cubicBezierPoint(A, top.h1, top.h2, B, u);
          const Point b = cubicBezierPoint(C, bottom.h1, bottom.h2, D, u);
          const Point corner = lerpPoint(lerpPoint(A, B, u), lerpPoint(C, D, u), v);
          dst[i] = {(1 - v) * t.x + v * b.x + (1 - u) * l.x + u * rr.x - corner.x,
                    (1 - v) * t.y + v * b.y + (1 - u) * l.y + u * rr.y - corner.y};
          src[i] = {xs[c] + u * (xs[c + 1] - xs[c]), ys[r] + v * (ys[r + 1] - ys[r])};
        }
      };
      patchRow(0, dTop, sTop);
      for (int j = 0; j < n; ++j) {
        patchRow(j + 1, dBot, sBot);
        for (int i = 0; i < n; ++i) {
          if (!visit({sTop[i], sTop[i + 1], sBot[i], sBot[i + 1]},
                     {dTop[i], dTop[i + 1], dBot[i], dBot[i + 1]})) {
            return;
          }
        }
        std::swap(dTop, dBot);
        std::swap(sTop, sBot);
      }
    }
  }
}

std::string cellsText(int cols, int rows) {
  return std::to_string(cols) + "x" + std::to_string(rows) + " cells";
}

// The steps the quads plan, counted until they pass kMaxMeshWarpWork.
std::uint64_t plannedQuadWork(int w, int h, const std::function<void(const QuadVisit&)>& walk) {
  std::uint64_t work = 0;
  walk([&](const std::array<Point, 4>&, const std::array<Point, 4>& d) {
    work += plannedTriangleWork(w, h, {d[0], d[1], d[3]});
    work += plannedTriangleWork(w, h, {d[0], d[3], d[2]});
    return work <= kMaxMeshWarpWork;
  });
  return work;
}

// Draws every quad the walk visits, once its plan keeps within kMaxMeshWarpWork.
Result<Bytes> warpQuads(const Bytes& px, int w, int h, const std::string& mesh,
                        const std::function<void(const QuadVisit&)>& walk) {
  if (plannedQuadWork(w, h, walk) > kMaxMeshWarpWork) {
    return fail(warp_messages::meshTooLarge(mesh, w, h));
  }
  Bytes out(px.size(), 0);
  Supersampler image(px, w, h);
  walk([&](const std::array<Point, 4>& s, const std::array<Point, 4>& d) {
    rasterizeQuad(out, px, w, h, image, s, d);
    return true;
  });
  return finish(std::move(out), image);
}

}  // namespace

std::vector<double> evenLines(double length, int n) {
  std::vector<double> out;
  for (int k = 0; k <= n; ++k) out.push_back(k * length / n);
  return out;
}

std::vector<Point> gridPoints(const std::vector<double>& xs, const std::vector<double>& ys) {
  std::vector<Point> out;
  out.reserve(xs.size() * ys.size());
  for (double y : ys) {
    for (double x : xs) out.push_back({x, y});
  }
  return out;
}

std::optional<std::uint64_t> plannedMeshWork(const MeshGrid& g, int w, int h) {
  if (!checkMesh(g)) return std::nullopt;
  return plannedQuadWork(w, h, [&](const QuadVisit& visit) { meshQuads(g, visit); });
}

std::optional<std::uint64_t> plannedBezierMeshWork(const BezierMesh& m, double subdiv, int w,
                                                   int h) {
  auto lines = checkBezier(m, w, h);
  if (!lines) return std::nullopt;
  const int n = subdivisions(subdiv);
  return plannedQuadWork(w, h, [&](const QuadVisit& visit) { bezierQuads(m, *lines, n, visit); });
}

Result<Bytes> meshWarp(const Bytes& px, int w, int h, const MeshGrid& g) {
  if (auto checked = checkMesh(g); !checked) return fail(checked.error());
  const std::string mesh = "mesh warp of " + cellsText(g.cols, g.rows);
  return warpQuads(px, w, h, mesh, [&](const QuadVisit& visit) { meshQuads(g, visit); });
}

Result<Bytes> bezierMeshWarp(const Bytes& px, int w, int h, const BezierMesh& m, double subdiv) {
  auto lines = checkBezier(m, w, h);
  if (!lines) return fail(lines.error());
  const int n = subdivisions(subdiv);
  const std::string mesh =
      "bezier mesh warp of " + cellsText(m.cols, m.rows) + " at subdiv " + std::to_string(n);
  return warpQuads(px, w, h, mesh,
                   [&](const QuadVisit& visit) { bezierQuads(m, *lines, n, visit); });
}

}  // namespace zek
