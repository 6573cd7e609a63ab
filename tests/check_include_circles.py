#!/usr/bin/env python3
"""Fails when files of platform/ include one another in a circle.

A header and the source of the same name count as one unit (foo.h with
foo.cpp), so that a source that includes a header whose own source includes
the first header back is a circle too. Includes are read as the build sees
them: relative to the project root, to platform/include, or to the file's
own folder. Finding no file, or no include between the files found, fails
too: a wrong root or a reading that resolves nothing must not pass as clean.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def read_units(root):
    files = {}
    for folder, _, names in os.walk(os.path.join(root, 'platform')):
        for name in names:
            if name.endswith(('.h', '.cpp')):
                path = os.path.relpath(os.path.join(folder, name), root)
                with open(os.path.join(root, path), encoding='utf-8', errors='replace') as f:
                    files[path] = [m.group(1) for line in f if (m := INCLUDE.match(line))]

    def resolve(source, target):
        for base in (os.path.dirname(source), '.', 'platform/include'):
            candidate = os.path.normpath(os.path.join(base, target))
            if candidate in files:
                return candidate
        return None

    graph = {}
    for path, targets in files.items():
        unit = os.path.splitext(path)[0]
        for target in targets:
            found = resolve(path, target)
            if found and os.path.splitext(found)[0] != unit:
                graph.setdefault(unit, set()).add(os.path.splitext(found)[0])
    return files, graph


def circles(graph):
    """The strongly connected groups of more than one unit (Tarjan's)."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(graph.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    sys.setrecursionlimit(10000)
    for v in sorted(graph):
        if v not in index:
            visit(v)
    return groups


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else '.'
    files, graph = read_units(root)
    if not files:
        print(f'platform includes: no .h or .cpp file under {os.path.join(root, "platform")}')
        return 1
    if not graph:
        print(f'platform includes: none of the {len(files)} files includes another of them')
        return 1
    found = circles(graph)
    for group in found:
        members = set(group)
        edges = [f'  {a} -> {b}' for a in group for b in sorted(graph.get(a, ())) if b in members]
        print('platform files that include one another in a circle:\n' + '\n'.join(edges))
    if found:
        return 1
    print(f'platform includes: no circles among {len(graph)} units of {len(files)} files')
    return 0


if __name__ == '__main__':
    sys.exit(main())
