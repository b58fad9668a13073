// Checks that every repository path the documentation names exists, so that the docs cannot
// drift from the tree. Reads README.md, docs/*.md and the README.md of every folder below the
// repository (node_modules and build folders aside).
// Usage: node tools/check-doc-paths.mjs [repository root]
//
// A path is a `code span` (or a link target) that names a file or folder from the repository
// root (`editor/ops/op_table.cpp`) or through an area's include root, as code includes it
// (`ops/op_table.cpp`, `lib/app/run.cpp`). Spans with a placeholder (`editor/ops/<group>/`,
// `op_samples_*.cpp`) are checked up to the folder before it. Files outside the repository
// (`~/.zekeditor/bridge.json`), addresses and bare file names are not paths here; a folder that
// does not exist yet is named without backticks.
import { existsSync, readdirSync, readFileSync } from "node:fs";
import { dirname, join, relative, resolve } from "node:path";

const root = resolve(process.argv[2] ?? join(dirname(new URL(import.meta.url).pathname), ".."));

// First segments that name a folder at the root of the repository.
const rootDirs = ["editor", "src", "assets", "bench", "fuzz", "tools", "cmake", "docs", ".ci"];
const rootFiles = ["README.md", "CMakeLists.txt", "CMakePresets.json"];
// Include roots: the first segment as code includes it, and the folder it stands for.
const includeRoots = {
  core: "editor/core", ops: "editor/ops", formats: "editor/formats",
  controller: "editor/controller", agent: "editor/agent", file_service: "editor/file_service",
  local_store: "editor/local_store",
  shell: "editor/shell", lib: "src/lib", bridge: "src/bridge", mcp_http: "src/mcp_http",
};
const placeholder = /[<>*{}$~…]/;
// Names shaped like paths that are not: the MCP methods.
const notPaths = new Set(["tools/list", "tools/call"]);

function markdownFiles() {
  const found = [join(root, "README.md")];
  const docs = join(root, "docs");
  if (existsSync(docs)) {
    for (const name of readdirSync(docs)) if (name.endsWith(".md")) found.push(join(docs, name));
  }
  const walk = (dir) => {
    for (const entry of readdirSync(dir, { withFileTypes: true })) {
      if (!entry.isDirectory() || entry.name.startsWith(".") && entry.name !== ".ci") continue;
      if (entry.name === "node_modules" || entry.name === "build") continue;
      const sub = join(dir, entry.name);
      if (existsSync(join(sub, "README.md"))) found.push(join(sub, "README.md"));
      walk(sub);
    }
  };
  walk(root);
  return found;
}

// The repository path a span names, or null when it names none.
function repositoryPath(span) {
  let text = span.trim().replace(/^#include\s+"?|"$/g, "");
  if (/\s|:\/\/|^-|^\.\.?\//.test(text)) return null;
  const cut = text.search(placeholder);
  if (cut >= 0) {
    const slash = text.lastIndexOf("/", cut);
    if (slash <= 0) return null;
    text = text.slice(0, slash);
  }
  text = text.replace(/[.,;:)]+$/, "").replace(/\/+$/, "");
  if (notPaths.has(text)) return null;
  if (rootFiles.includes(text)) return text;
  const [first, ...rest] = text.split("/");
  if (rest.length === 0) return null;
  if (rootDirs.includes(first)) return text;
  if (includeRoots[first]) return [includeRoots[first], ...rest].join("/");
  return null;
}

const failures = [];
let checked = 0;
for (const file of markdownFiles()) {
  // Commands in code blocks are not paths of the tree.
  const text = readFileSync(file, "utf8")
    .replace(/^```[\s\S]*?^```/gm, "")
    .replace(/^( {4}|\t).*$/gm, "");
  const spans = [...text.matchAll(/`([^`\n]+)`/g)].map((m) => [m[1], false]);
  for (const m of text.matchAll(/\]\(([^)#\s]+)(#[^)]*)?\)/g)) spans.push([m[1], true]);
  for (const [span, isLink] of spans) {
    if (isLink) {
      if (/^[a-z]+:/.test(span)) continue;
      checked += 1;
      if (!existsSync(resolve(dirname(file), span))) failures.push(`${relative(root, file)}: link ${span}`);
      continue;
    }
    const path = repositoryPath(span);
    if (!path) continue;
    checked += 1;
    if (!existsSync(join(root, path))) failures.push(`${relative(root, file)}: \`${span}\` (${path})`);
  }
}

if (failures.length > 0) {
  console.error("paths named in the documentation that do not exist:");
  for (const failure of failures) console.error(`  ${failure}`);
  process.exit(1);
}
console.log(`documentation paths: ${checked} checked, all present`);
