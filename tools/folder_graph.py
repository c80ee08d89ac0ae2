#!/usr/bin/env python3
"""The include graph between the source folders of game/ and engine/, and its rules.

    tools/folder_graph.py [ROOT]            print the graph (which folder includes which)
    tools/folder_graph.py --check [ROOT]    exit 1, naming the include lines, when a rule breaks
    tools/folder_graph.py --self-test       the rules against small made-up trees

A folder is game/<name>, engine/<name> or engine/backend/<name>; game/main.cpp is the program.
The rules:
  - the engine never includes the game;
  - only the program (game/main.cpp) includes a backend, and a backend no other backend;
  - the engine outside its backends never includes a backend;
  - no circle between the game's folders (a includes b, b includes ... a).
The engine's portable core (engine/ outside the backends) is one library whose folders lean on
each other (the stage owns the scheduler, a node its actions), so it is not checked for circles.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"((?:game|engine)/[^"]+)"')
PROGRAM = "game/main.cpp"


def folder_of(path):
    parts = path.split("/")
    if len(parts) <= 2:
        return path if path == PROGRAM else parts[0]
    if parts[0] == "engine" and parts[1] == "backend" and len(parts) > 3:
        return "/".join(parts[:3])
    return "/".join(parts[:2])


def is_backend(folder):
    return folder.startswith("engine/backend/")


def read_tree(root):
    """{relative path: text} of every C++ file under game/ and engine/."""
    files = {}
    for top in ("game", "engine"):
        for directory, _, names in os.walk(os.path.join(root, top)):
            for name in names:
                if name.endswith((".h", ".cpp")):
                    path = os.path.join(directory, name)
                    with open(path, encoding="utf-8", errors="replace") as f:
                        files[os.path.relpath(path, root)] = f.read()
    return files


def edges_of(files):
    """{(from folder, to folder): [(file, included header), ...]} between different folders."""
    edges = {}
    for path in sorted(files):
        source = folder_of(path)
        for line in files[path].splitlines():
            match = INCLUDE.match(line)
            if not match:
                continue
            target = folder_of(match.group(1))
            if target != source:
                edges.setdefault((source, target), []).append((path, match.group(1)))
    return edges


def circles(nodes, edges):
    """The strongly connected components of more than one folder (Tarjan), sorted."""
    out = {n: sorted(t for (s, t) in edges if s == n and t in nodes) for n in nodes}
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(n):
        index[n] = low[n] = len(index)
        stack.append(n)
        on_stack.add(n)
        for m in out[n]:
            if m not in index:
                visit(m)
                low[n] = min(low[n], low[m])
            elif m in on_stack:
                low[n] = min(low[n], index[m])
        if low[n] == index[n]:
            component = []
            while True:
                m = stack.pop()
                on_stack.discard(m)
                component.append(m)
                if m == n:
                    break
            if len(component) > 1:
                found.append(sorted(component))

    for n in sorted(nodes):
        if n not in index:
            visit(n)
    return sorted(found)


def problems(files):
    """Every broken rule as a line of text; empty when the tree keeps them all."""
    edges = edges_of(files)
    found = []

    def report(rule, key):
        for path, header in edges[key]:
            found.append(f"{rule}: {path} includes {header}")

    for (source, target) in sorted(edges):
        if source.startswith("engine") and target.startswith("game"):
            report("the engine includes the game", (source, target))
        elif is_backend(target) and source.startswith("game") and source != PROGRAM:
            report("a game file other than the program includes a backend", (source, target))
        elif is_backend(target) and is_backend(source):
            report("a backend includes another backend", (source, target))
        elif is_backend(target) and source.startswith("engine"):
            report("the engine's core includes a backend", (source, target))

    game = {folder_of(p) for p in files if p.startswith("game/") and p != PROGRAM}
    for component in circles(game, edges):
        found.append("a circle between " + ", ".join(component) + ":")
        for (source, target) in sorted(edges):
            if source in component and target in component:
                for path, header in edges[(source, target)]:
                    found.append(f"    {path} includes {header}")
    return found


def print_graph(files):
    edges = edges_of(files)
    for source in sorted({s for (s, _) in edges}):
        targets = sorted(t for (s, t) in edges if s == source)
        print(f"{source} -> " + ", ".join(f"{t} ({len(edges[(source, t)])})" for t in targets))


def self_test():
    inc = lambda *headers: "".join(f'#include "{h}"\n' for h in headers)
    cases = [
        ("a tree that keeps the rules",
         {"game/main.cpp": inc("engine/backend/headless/B.h", "game/app/A.h"),
          "game/app/A.cpp": inc("game/play/P.h", "engine/core/N.h"),
          "game/play/P.cpp": inc("game/ui/U.h"),
          "engine/core/N.cpp": inc("engine/time/T.h"),
          "engine/time/T.cpp": inc("engine/core/N.h"),
          "engine/backend/headless/B.cpp": inc("engine/core/N.h")},
         []),
        ("two folders including each other",
         {"game/enemies/E.cpp": inc("game/combat/F.h"), "game/combat/F.cpp": inc("game/enemies/E.h")},
         ["a circle between game/combat, game/enemies:"]),
        ("a circle through three folders",
         {"game/a/A.h": inc("game/b/B.h"), "game/b/B.h": inc("game/c/C.h"),
          "game/c/C.cpp": inc("game/a/A.h"), "game/d/D.cpp": inc("game/a/A.h")},
         ["a circle between game/a, game/b, game/c:"]),
        ("the engine including the game",
         {"engine/core/N.cpp": inc("game/app/A.h")},
         ["the engine includes the game: engine/core/N.cpp includes game/app/A.h"]),
        ("a game file including the headless backend",
         {"game/harness/H.cpp": inc("engine/backend/headless/B.h")},
         ["a game file other than the program includes a backend: game/harness/H.cpp includes engine/backend/headless/B.h"]),
        ("a backend including another",
         {"engine/backend/web/W.cpp": inc("engine/backend/sdl/S.h")},
         ["a backend includes another backend: engine/backend/web/W.cpp includes engine/backend/sdl/S.h"]),
        ("the engine's core including a backend",
         {"engine/services/S.cpp": inc("engine/backend/sdl/S.h")},
         ["the engine's core includes a backend: engine/services/S.cpp includes engine/backend/sdl/S.h"]),
    ]
    failed = 0
    for name, files, expected in cases:
        got = [line for line in problems(files) if not line.startswith("    ")]
        if got != expected:
            failed += 1
            print(f"FAIL {name}: expected {expected}, got {got}")
    print(f"{len(cases) - failed} of {len(cases)} cases pass")
    return 1 if failed else 0


def main(argv):
    args = [a for a in argv if not a.startswith("--")]
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    if "--self-test" in argv:
        return self_test()
    files = read_tree(root)
    if "--check" in argv:
        found = problems(files)
        for line in found:
            print(line)
        return 1 if found else 0
    print_graph(files)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
