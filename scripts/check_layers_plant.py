#!/usr/bin/env python3
"""Proves scripts/check_layers.py catches each kind of broken include rule: plants one violation
at a time into a copy of what the check reads (src/, platform/, docs/architecture.md) and expects
the check to fail naming the planted file; the copy without a plant must pass.

Usage: scripts/check_layers_plant.py [repository root]. Exits 1 naming each plant the check let
through. Takes a few seconds: the copies are hard links, the plants run side by side.
"""
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

READ = check_layers.SOURCE_ENDINGS + ('README.md', 'CMakeLists.txt')


def copy_tree(top, dest):
    """Hard links of every file the check reads; a plant replaces a file, never writes into one."""
    for folder in ('src', 'platform'):
        for root, _, files in os.walk(os.path.join(top, folder)):
            rel = os.path.relpath(root, top)
            os.makedirs(os.path.join(dest, rel), exist_ok=True)
            for f in files:
                if f.endswith(READ):
                    os.link(os.path.join(root, f), os.path.join(dest, rel, f))
    os.makedirs(os.path.join(dest, 'docs'))
    shutil.copy(os.path.join(top, 'docs/architecture.md'), os.path.join(dest, 'docs'))


def write(dest, rel, text):
    path = os.path.join(dest, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if os.path.exists(path):
        os.unlink(path)  # a hard link: the repository's file stays as it is
    with open(path, 'w', encoding='utf-8') as f:
        f.write(text)


def append(dest, rel, text):
    path = os.path.join(dest, rel)
    with open(path, encoding='utf-8') as f:
        old = f.read()
    write(dest, rel, old + text)


def not_offered(top, subsystem):
    """A header at the root of a subsystem that its README neither offers nor excepts."""
    s = check_layers.Subsystem(subsystem, f'src/{subsystem}',
                               os.path.join(top, f'src/{subsystem}/README.md'))
    for f in sorted(os.listdir(os.path.join(top, 'src', subsystem))):
        if f.endswith('.h') and not s.offers(f) and f not in s.exceptions:
            return f
    raise RuntimeError(f'src/{subsystem} offers every header at its root')


def plants(top):
    """(what it plants, file the check must name, function planting it into a copy)."""
    def include(rel, *targets):
        body = ''.join(f'#include {t}\n' for t in targets)
        return lambda d: write(d, rel, body)

    sideways = not_offered(top, 'jobstore')
    widget_spellings = ['<QWidget>', '<QtWidgets/QPushButton>', '"QDialog"', '<qwidget.h>',
                        '<QtWidgets>', '<QtWidgets/qlabel.h>', '<QtPrintSupport/QPrinter>']
    cases = [
        ('an upward include', 'src/jobmodel/Planted.cpp',
         include('src/jobmodel/Planted.cpp', '"engine/JobControler.h"')),
        ('an upward DEPENDS', 'src/jobmodel/CMakeLists.txt',
         lambda d: append(d, 'src/jobmodel/CMakeLists.txt',
                          'kelp_add_subsystem(jobmodel DEPENDS kelp_engine)\n')),
        ('a headless library linking Qt Widgets', 'src/engine/CMakeLists.txt',
         lambda d: append(d, 'src/engine/CMakeLists.txt',
                          'kelp_add_subsystem(engine DEPENDS Qt6::Widgets)\n')),
        ('a headless library depending on a ui/ library', 'src/engine/CMakeLists.txt',
         lambda d: append(d, 'src/engine/CMakeLists.txt',
                          'kelp_add_subsystem(engine DEPENDS kelp_gui_ui)\n')),
        ('an upward include between the foundation\'s libraries', 'src/foundation/lang/Planted.cpp',
         include('src/foundation/lang/Planted.cpp', '"foundation/logging/Logger.h"')),
        ('an include of the root\'s seams from a library below it',
         'src/foundation/native/Planted.cpp',
         include('src/foundation/native/Planted.cpp', '"foundation/IfDirControler.h"')),
        ('a sideways include of a header not offered', 'src/engine/Planted.cpp',
         include('src/engine/Planted.cpp', f'"jobstore/{sideways}"')),
        ('a sideways include of a library not depended on', 'src/printers/Planted.cpp',
         include('src/printers/Planted.cpp', '"printsettings/AbPropArea.h"')),
        ('"*" crossing a "/"', 'src/engine/Planted.cpp',
         lambda d: (write(d, 'src/jobmodel/nested/IfPlanted.h', '#pragma once\n'),
                    write(d, 'src/jobmodel/nested/README.md', '# nested\n'),
                    include('src/engine/Planted.cpp', '"jobmodel/nested/IfPlanted.h"')(d))),
        ('a header of a ui/ folder at a headless root', 'src/engine/Planted.cpp',
         include('src/engine/Planted.cpp', '"engine/ui/ProgressView.h"')),
        ('a widget in a nested headless folder', 'src/shell/command/Planted.cpp',
         include('src/shell/command/Planted.cpp', '<QWidget>')),
        ('a widget in a .hpp header', 'src/engine/Planted.hpp',
         include('src/engine/Planted.hpp', '<QtWidgets/QWidget>')),
        ('two headers of one base name', 'src/engine/JobControler.hpp',
         include('src/engine/JobControler.hpp')),
        ('a relative include into another folder', 'src/engine/Planted.cpp',
         include('src/engine/Planted.cpp', '"../editor/AbJobEditorWindow.h"')),
        ('a relative include from a nested folder', 'src/shell/command/Planted.cpp',
         include('src/shell/command/Planted.cpp', '"../ui/AbMainWindow.h"')),
        ('platform including src/', 'platform/vex/VexReg7/Planted.cpp',
         include('platform/vex/VexReg7/Planted.cpp', '"foundation/logging/Logger.h"')),
        ('platform including src/ by a relative path', 'platform/vex/VexReg7/Planted.cpp',
         include('platform/vex/VexReg7/Planted.cpp', '"../../../src/foundation/logging/Logger.h"')),
        ('platform including src/ by its folder name', 'platform/vex/VexReg7/Planted.cpp',
         include('platform/vex/VexReg7/Planted.cpp', '"src/foundation/logging/Logger.h"')),
        ('a nested folder without a README', 'src/shell/planted',
         include('src/shell/planted/Planted.cpp', '"shell/JobInfo.h"')),
        ('a folder without a README', 'src/engine',
         lambda d: os.unlink(os.path.join(d, 'src/engine/README.md'))),
        ('an un-offered include from a program file that is not its wiring',
         'src/program/Planted.cpp',
         include('src/program/Planted.cpp', '"engine/AbJobStructure.h"')),
    ]
    cases += [(f'the widget header {w} at a headless root', 'src/jobstore/Planted.cpp',
               include('src/jobstore/Planted.cpp', w)) for w in widget_spellings]
    return cases


def run(top, work, index, case):
    what, named, plant = case
    dest = os.path.join(work, str(index))
    copy_tree(top, dest)
    if plant:
        plant(dest)
    out = subprocess.run([sys.executable, os.path.join(top, 'scripts/check_layers.py'), dest],
                         capture_output=True, text=True)
    if plant is None:
        return None if out.returncode == 0 else f'the unplanted copy fails:\n{out.stderr}'
    if out.returncode == 0:
        return f'{what}: the check passes'
    if named not in out.stderr:
        return f'{what}: the check fails without naming {named}:\n{out.stderr}'
    return None


def main():
    top = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                          os.path.join(os.path.dirname(__file__), '..'))
    cases = [('no plant', None, None)] + plants(top)
    with tempfile.TemporaryDirectory() as work, \
            concurrent.futures.ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 2)) as pool:
        failures = [f for f in pool.map(lambda ic: run(top, work, *ic), enumerate(cases)) if f]
    for f in failures:
        print(f, file=sys.stderr)
    if failures:
        return 1
    print(f'check_layers.py fails on each planted violation and passes without one')
    return 0


if __name__ == '__main__':
    sys.exit(main())
