#!/bin/sh
# build-relative.sh BUILD_DIR COMMAND...: runs COMMAND (a compile through ccache) with each
# argument that is a path below BUILD_DIR written relative to it, the folder the compile runs
# in. ccache writes the paths of the options it knows (-I, -include, the source file) relative
# to its base folder itself, but not those it passes through unread, such as the precompiled
# header that CMake names after -Xclang: left absolute, they would make every checkout hash
# its compiles differently.
prefix="$1/"
shift
count=$#
while [ "$count" -gt 0 ]; do
  arg=$1
  shift
  case $arg in
    "$prefix"*) arg=${arg#"$prefix"} ;;
  esac
  set -- "$@" "$arg"
  count=$((count - 1))
done
exec "$@"
