#!/usr/bin/env python3
"""Prints how much of the editor passes through its two hubs.

- the public methods of `EditorController` and of the shell's `App`, read from their headers
  (constructors, destructors, deleted members and operators left out);
- the classes outside the tests that hold the whole controller (a data member of type
  `EditorController&`, `EditorController*` or a pointer owning one);
- the `std::function` data members in editor/ (aliases of std::function included), per area.

Run from anywhere: python3 tools/count-hubs.py [--list]. --list also names what is counted.
"""
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
HEADERS = {
    "EditorController": "editor/controller/editor_controller.hpp",
    "App": "editor/shell/app/app.hpp",
}


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", " ", text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def class_body(text, name):
    match = re.search(r"\b(class|struct)\s+" + name + r"\b[^;{]*\{", text)
    if not match:
        sys.exit(f"count-hubs: no class {name}")
    depth, start = 1, match.end()
    for i in range(start, len(text)):
        if text[i] == "{":
            depth += 1
        elif text[i] == "}":
            depth -= 1
            if depth == 0:
                return text[start:i], match.group(1) == "struct"
    sys.exit(f"count-hubs: class {name} does not end")


def top_level_statements(body):
    """The class body's members at its own depth, each as the text before its ';' or body."""
    out, depth, current = [], 0, []
    for ch in body:
        if depth == 0 and ch in ";{":
            out.append("".join(current).strip())
            current = []
            if ch == "{":
                depth = 1
            continue
        if depth > 0:
            if ch == "{":
                depth += 1
            elif ch == "}":
                depth -= 1
            continue
        current.append(ch)
    return out


ACCESS = re.compile(r"^\s*(public|private|protected)\s*:\s*")


def public_methods(name, path):
    text = strip_comments(open(os.path.join(ROOT, path), encoding="utf-8").read())
    body, is_struct = class_body(text, name)
    access = "public" if is_struct else "private"
    methods = []
    for statement in top_level_statements(body):
        while True:
            match = ACCESS.match(statement)
            if not match:
                break
            access = match.group(1)
            statement = statement[match.end():]
        statement = statement.strip()
        if access != "public" or "(" not in statement:
            continue
        if re.match(r"^(using|friend|typedef|enum|class|struct|static_assert)\b", statement):
            continue
        head = statement.split("(", 1)[0]
        if "=" in head:  # a data member initialised with a call
            continue
        words = re.findall(r"[~\w:]+|operator\s*\S+", head)
        if not words:
            continue
        method = words[-1]
        if method in (name, "~" + name) or method.startswith("operator") or "operator" in head:
            continue
        if re.search(r"=\s*delete\s*$", statement):
            continue
        if re.match(r"^Q_OBJECT", statement):
            continue
        methods.append(method)
    return methods


def scopes(text):
    """For each '{' and '}' of the text, the innermost scope that follows it: a list of
    (position, kind, class name), kind being "class", "namespace" or "block"."""
    marks, stack, start = [(0, "namespace", "")], [], 0
    for i, ch in enumerate(text):
        if ch == ";":
            start = i + 1
        elif ch == "{":
            head = text[start:i]
            named = re.search(r"\b(?:class|struct|union)\s+(\w+)[^()]*$", head)
            if named and "=" not in head:
                scope = ("class", named.group(1))
            elif re.search(r"\b(namespace|extern\s+\"C\+*\")\b[^()]*$", head):
                scope = ("namespace", "")
            else:
                scope = ("block", "")
            stack.append(scope)
            marks.append((i,) + scope)
            start = i + 1
        elif ch == "}":
            if stack:
                stack.pop()
            marks.append((i,) + (stack[-1] if stack else ("namespace", "")))
            start = i + 1
    return marks


def scope_at(marks, position):
    """The kind and class name of the innermost scope at a position."""
    scope = ("namespace", "")
    for mark in marks:
        if mark[0] > position:
            break
        scope = mark[1:]
    return scope


def sources(folder, suffixes=(".hpp", ".cpp", ".h")):
    for dirpath, dirnames, filenames in os.walk(os.path.join(ROOT, folder)):
        dirnames[:] = [d for d in dirnames if d not in ("tests", "testing")]
        for filename in sorted(filenames):
            if filename.endswith(suffixes):
                yield os.path.join(dirpath, filename)


HOLDER = re.compile(
    r"^[ \t]*(?:const\s+)?(?:EditorController\s*[&*](?!\s*operator\b)|std::(?:unique|shared)_ptr<EditorController>|"
    r"QPointer<EditorController>)\s*(?:const\s+)?\w+\s*(?:=[^;]*|\{[^;]*\})?;",
    re.M,
)


def holders():
    found = []
    for path in list(sources("editor")) + list(sources("src")):
        text = strip_comments(open(path, encoding="utf-8").read())
        marks = scopes(text)
        for match in HOLDER.finditer(text):
            kind, owner = scope_at(marks, match.start())
            if kind == "class":
                found.append((os.path.relpath(path, ROOT), owner))
    return found


def function_members():
    aliases = {"std::function"}
    files = list(sources("editor"))
    for path in files:
        text = strip_comments(open(path, encoding="utf-8").read())
        for match in re.finditer(r"\busing\s+(\w+)\s*=\s*std::function\b", text):
            aliases.add(match.group(1))
    names = "|".join(sorted(re.escape(a) for a in aliases))
    member = re.compile(
        r"^[ \t]*(?:mutable\s+)?(?:const\s+)?(?:" + names + r")\b(?:<[^;]*?>)?\s+(\w+)\s*"
        r"(?:=[^;]*|\{[^;]*\})?;",
        re.M,
    )
    found = []
    for path in files:
        text = strip_comments(open(path, encoding="utf-8").read())
        marks = scopes(text)
        for match in member.finditer(text):
            if scope_at(marks, match.start())[0] != "class":
                continue
            line = match.group(0)
            if re.match(r"^\s*(return|using)\b", line):
                continue
            found.append((os.path.relpath(path, ROOT), match.group(1)))
    return found


def main():
    listing = "--list" in sys.argv[1:]
    for name, path in HEADERS.items():
        methods = public_methods(name, path)
        print(f"{name} public methods: {len(methods)} ({path})")
        if listing:
            print("  " + ", ".join(methods))
    held = holders()
    print(f"classes holding the whole controller (outside tests): {len(held)}")
    for path, owner in held:
        print(f"  {owner} ({path})")
    members = function_members()
    print(f"std::function data members in editor/: {len(members)}")
    areas = {}
    for path, _ in members:
        area = path.split(os.sep)[1]
        areas[area] = areas.get(area, 0) + 1
    print("  " + ", ".join(f"{a} {n}" for a, n in sorted(areas.items())))
    if listing:
        for path, member in members:
            print(f"  {member} ({path})")


if __name__ == "__main__":
    main()
