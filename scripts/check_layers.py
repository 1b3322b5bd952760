#!/usr/bin/env python3
"""Checks the include rules the subsystem READMEs state, for src/ and platform/.

- No two headers under src/ or platform/ share a base name.
- Every folder under src/, and platform/, has a README.md.
- A file includes a header of another subsystem only if that subsystem's README offers it under
  "## Others may include", or names the including subsystem for it under "## Exceptions".
- platform/ includes nothing of src/ (the stand-ins see only platform/include).
- A file at the root of a folder under src/ (where headless code sits) includes no widget: no
  <QtWidgets/...> and no header from a ui/ folder, unless its README lists it under
  "## Widgets at the root".
- Files a README lists under "## Wiring" may include anything.

Tests, benchmarks and apps may include what they need; they are not checked.
Usage: scripts/check_layers.py [repository root]. Exits 1 and names each file, include and rule
it breaks.
"""
import collections
import fnmatch
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.M)
TICKED = re.compile(r'`([^`]+)`')
SOURCE_ENDINGS = ('.h', '.cpp')


def read_readme(path):
    """The README's sections: heading -> list of bullets, each the list of its ticked names."""
    bullets = collections.defaultdict(list)
    current = None
    with open(path, encoding='utf-8') as f:
        for line in f:
            if line.startswith('## '):
                current = line[3:].strip().lower()
            elif current and line.startswith('- '):
                bullets[current].append(line[2:].strip())
            elif current and line.startswith('  ') and line.strip() and bullets[current]:
                bullets[current][-1] += ' ' + line.strip()
    # The names come before the first ": "; what follows is the reason.
    return {section: [TICKED.findall(b.split(': ', 1)[0]) for b in items]
            for section, items in bullets.items()}


class Subsystem:
    def __init__(self, name, folder, readme):
        self.name = name
        self.folder = folder
        self.offered = []
        self.exceptions = {}  # header -> subsystems allowed to include it
        self.widget_roots = []
        self.wiring = []
        self.readme = readme
        if not os.path.isfile(readme):
            self.missing = True
            return
        self.missing = False
        sections = read_readme(readme)
        self.offered = [t[0] for t in sections.get('others may include', []) if t]
        for ticks in sections.get('exceptions', []):
            if len(ticks) >= 2:
                self.exceptions.setdefault(ticks[0], set()).update(ticks[1:])
        self.widget_roots = [n for t in sections.get('widgets at the root', []) for n in t]
        self.wiring = [n for t in sections.get('wiring', []) for n in t]

    def offers(self, header):
        return any(fnmatch.fnmatchcase(header, g) for g in self.offered)

    def is_wiring(self, rel):
        return any(fnmatch.fnmatchcase(rel, g) for g in self.wiring)


def source_files(folder):
    for root, dirs, files in os.walk(folder):
        dirs.sort()
        for f in sorted(files):
            if f.endswith(SOURCE_ENDINGS):
                yield os.path.join(root, f)


def main():
    top = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..')
    os.chdir(top)
    errors = []

    # One name, one class: an include, a debugger and the class registry never meet two classes
    # under one name.
    names = collections.defaultdict(list)
    for folder in ('src', 'platform'):
        for path in source_files(folder):
            if path.endswith('.h'):
                names[os.path.basename(path)].append(path)
    for name, paths in sorted(names.items()):
        if len(paths) > 1:
            errors.append(f'headers sharing the base name {name}: {", ".join(paths)}')

    subsystems = {d: Subsystem(d, f'src/{d}', f'src/{d}/README.md')
                  for d in sorted(os.listdir('src')) if os.path.isdir(f'src/{d}')}
    platform = Subsystem('platform', 'platform', 'platform/README.md')
    for s in list(subsystems.values()) + [platform]:
        if s.missing:
            errors.append(f'{s.folder} has no README.md saying what others may include')
    platform_dirs = [d for d in (os.path.join('platform', x) for x in sorted(os.listdir('platform')))
                     if os.path.isdir(d) and d != 'platform/include']
    platform_dirs += [os.path.join('platform/vex', x) for x in sorted(os.listdir('platform/vex'))]

    def owner_of(path, target):
        """(subsystem, path inside it) of an included project header; None for others."""
        first = target.split('/')[0]
        if first in subsystems and os.path.isfile(os.path.join('src', target)):
            return subsystems[first], target[len(first) + 1:]
        if os.path.isfile(os.path.join('platform/include', target)):
            return platform, 'include/' + target
        local = os.path.normpath(os.path.join(os.path.dirname(path), target))
        if os.path.isfile(local):
            return (platform if local.startswith('platform/') else
                    subsystems[local.split('/')[1]]), None
        for d in platform_dirs:
            if os.path.isfile(os.path.join(d, target)):
                return platform, os.path.relpath(os.path.join(d, target), 'platform')
        return None, None

    used_exceptions = set()
    for folder, own in [(s.folder, s) for s in subsystems.values()] + [('platform', platform)]:
        for path in source_files(folder):
            rel = os.path.relpath(path, own.folder)
            if own.is_wiring(rel):
                continue
            with open(path, encoding='utf-8', errors='replace') as f:
                text = f.read()
            at_root = own is not platform and os.path.dirname(rel) == ''
            for m in INCLUDE.finditer(text):
                target = m.group(1)
                number = text.count('\n', 0, m.start()) + 1
                where = f'{path}:{number}: {m.group(0).strip()}'
                owner, header = owner_of(path, target)
                if at_root and (target.startswith('QtWidgets/') or '/ui/' in '/' + target):
                    if rel in own.widget_roots:
                        used_exceptions.add((own.name, 'widget', rel))
                    else:
                        errors.append(f'{where}: a widget at the headless root of {own.folder} '
                                      f'(widgets go in {own.folder}/ui/, or the README lists '
                                      'the file under "Widgets at the root")')
                if owner is None or owner is own or header is None:
                    continue
                if own is platform:
                    errors.append(f'{where}: the stand-ins see only platform/include, '
                                  f'not {owner.folder}')
                elif owner.offers(header):
                    pass
                elif own.name in owner.exceptions.get(header, ()):
                    used_exceptions.add((owner.name, header, own.name))
                else:
                    errors.append(f'{where}: {owner.folder}/README.md does not offer {header} '
                                  f'to {own.folder}')

    # Exceptions no include needs any more: said, not failed, so a change that removes an
    # include is not held up by the README; the README should then drop the line.
    for s in list(subsystems.values()) + [platform]:
        for header, users in sorted(s.exceptions.items()):
            for user in sorted(users):
                if (s.name, header, user) not in used_exceptions:
                    print(f'note: {s.readme}: the exception for {header} from {user} is no '
                          'longer needed', file=sys.stderr)
        for rel in s.widget_roots:
            if (s.name, 'widget', rel) not in used_exceptions:
                print(f'note: {s.readme}: {rel} no longer includes widgets', file=sys.stderr)

    for e in errors:
        print(e, file=sys.stderr)
    if errors:
        print(f'{len(errors)} include rule(s) broken; see the subsystem READMEs and '
              'docs/architecture.md', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
