#!/usr/bin/env bash
# Every C++ source of the repository is laid out as its .clang-format says. Lists what differs
# and fails; `clang-format -i <file>` lays a file out.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"
if [ -d .git ] || [ -f .git ]; then
  mapfile -t files < <(git ls-files '*.cpp' '*.hpp' '*.h')
else
  mapfile -t files < <(find editor src bench fuzz tools -name '*.cpp' -o -name '*.hpp' -o -name '*.h' \
    | grep -v '/node_modules/')
fi
clang-format --dry-run -Werror "${files[@]}"
echo "${#files[@]} files laid out as .clang-format says"
