#!/usr/bin/env python3
"""Writes cmake/startup-functions.txt: the program's own functions that run in
a start, for the linker to lay side by side (see cmake/Orvane.cmake).

    BENCH_CALLGRIND_ARGS=--demangle=no build/bench/startup/bench_startup --profile <folder>
    cmake/startup-functions.py <folder> [<folder> ...]

BENCH_PROFILE_AFTER_MS=100000 lets each start run on as long under callgrind
as the 2 s of the memory figure take. Several folders: the functions of all.
The profile's dumps at the first paint (callgrind.<start>.1-<thread>) give the
functions that ran before it, every thread's; the rest of each start
(callgrind.<start>-<thread>) those that ran after it. Those before come first.
"""
import glob
import os
import re
import sys

ENTRY = re.compile(r'(ob|fn|cob|cfn)=\((\d+)\)(?: (.*))?$')


def functions_of(program, paths):
    """Names of the functions of `program` that cost anything in the files."""
    found = set()
    for path in paths:
        names = {'ob': {}, 'fn': {}}
        ob = None
        with open(path, errors='replace') as f:
            for line in f:
                m = ENTRY.match(line.rstrip('\n'))
                if not m:
                    continue
                kind, ident, name = m.groups()
                table = names['ob' if kind.endswith('ob') else 'fn']
                if name:
                    table[ident] = name
                if kind == 'ob':
                    ob = table.get(ident)
                elif kind == 'fn' and ob and os.path.basename(ob) == program:
                    fn = re.sub(r"'\d+$", '', table.get(ident, ''))
                    if fn.startswith('_Z') or re.match(r'^[A-Za-z_][A-Za-z0-9_]*$', fn):
                        found.add(fn)
    return found


def main():
    folders = sys.argv[1:]
    program = 'orvane'
    starts = ['first-run', 'signed-in']
    files = lambda pattern: [p for d in folders for s in starts for p in glob.glob(os.path.join(d, pattern.format(s)))]
    before = functions_of(program, files('callgrind.{}.1-*'))
    after = functions_of(program, files('callgrind.{}-*'))
    if not before:
        sys.exit(f'no functions of {program} in the profiles of {" ".join(folders)} (made with --demangle=no?)')
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'startup-functions.txt')
    with open(out, 'w') as f:
        f.write("# The program's own functions that run in a start, in the order the linker lays\n"
                "# them out (cmake/Orvane.cmake); written by cmake/startup-functions.py.\n")
        f.write('\n'.join(sorted(before) + sorted(after - before)) + '\n')
    print(f'{out}: {len(before)} functions before the first paint, {len(after - before)} after it')


if __name__ == '__main__':
    main()
