#!/usr/bin/env python3
"""Checks the include rules the subsystem READMEs and docs/architecture.md state, for src/ and
platform/. The build enforces most of the order itself (each library sees only the folders of the
libraries it depends on, and only the ui/ libraries link Qt Widgets); this check covers what a
compiler cannot see, and says it before a build.

- No two headers under src/ or platform/ share a base name (X.h and X.hpp are one name).
- A folder under src/ is a library: each top folder, and each nested folder with a CMakeLists.txt
  of its own (foundation/lang makes kelp_foundation_lang), which its parent's library leaves out.
- Every folder under src/, and platform/, has a README.md; a folder nested in one (other than a
  subsystem's ui/) is named in that README (as `name/`) or has a README of its own.
- The libraries follow the order of docs/architecture.md's layout of the tree: each library's
  DEPENDS in its CMakeLists.txt name only libraries above it (a ui/ library may also name its own
  folder's library and the ui/ libraries of the folders above), and a file includes only headers
  of its own library and of the libraries it depends on, directly or through them.
- A file includes a header of another subsystem only if that subsystem's README offers it under
  "## Others may include", or names the including subsystem for it under "## Exceptions".
  In those lists `*` stands for any part of one name, never for a "/".
- Includes name a header by its path from src/ (or platform/include, or the own folder): no "..".
- platform/ includes nothing of src/ (the stand-ins see only platform/include).
- A file outside a ui/ folder (where headless code sits, at the root or in a nested folder such as
  shell/command/) includes no widget: no Qt Widgets header of any spelling (<QWidget>,
  <QtWidgets/QWidget>, <qwidget.h>, ...), no header from a ui/ folder, and no header a README
  lists under "## Widgets at the root", unless its README lists the file there itself.
- Files a README lists under "## Wiring" may include any header of the libraries they depend on.

Tests, benchmarks and apps may include what they need; they are not checked.
Usage: scripts/check_layers.py [repository root]. Exits 1 and names each file, include and rule
it breaks.
"""
import collections
import glob
import os
import re
import subprocess
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.M)
TICKED = re.compile(r'`([^`]+)`')
HEADER_ENDINGS = ('.h', '.hh', '.hpp', '.hxx', '.h++', '.inl', '.ipp', '.tcc')
SOURCE_ENDINGS = HEADER_ENDINGS + ('.c', '.cc', '.cpp', '.cxx', '.c++')
# The Qt modules whose headers are widgets.
WIDGET_MODULES = ('QtWidgets', 'QtOpenGLWidgets', 'QtPrintSupport')
SUBSYSTEM_CALL = re.compile(r'kelp_add_subsystem\s*\(([^)]*)\)', re.S)
LIBRARY_WORDS = ('DEPENDS', 'PRIVATE_DEPENDS', 'UI_DEPENDS', 'UI_SOURCES')


def library_id(name):
    """kelp_<id> of a folder's library: foundation/lang makes kelp_foundation_lang."""
    return name.replace('/', '_')


def glob_match(name, pattern):
    """fnmatch without its "*" crossing a "/"."""
    regex = ''.join('[^/]*' if c == '*' else '[^/]' if c == '?' else re.escape(c)
                    for c in pattern)
    return re.fullmatch(regex, name) is not None


def widget_headers():
    """The names a Qt Widgets header can be included by (QWidget, qwidget.h, ...)."""
    roots = []
    try:
        out = subprocess.run(['qtpaths6', '--query', 'QT_INSTALL_HEADERS'], capture_output=True,
                             text=True, timeout=10)
        if out.returncode == 0 and out.stdout.strip():
            roots.append(out.stdout.strip())
    except (OSError, subprocess.SubprocessError):
        pass
    roots += glob.glob('/usr/include/*/qt6') + ['/usr/include/qt6']
    for root in roots:
        if os.path.isdir(os.path.join(root, 'QtWidgets')):
            names = set()
            for module in WIDGET_MODULES:
                folder = os.path.join(root, module)
                if os.path.isdir(folder):
                    names.update(f for f in os.listdir(folder) if f != 'QtCore')
            return names
    sys.exit('check_layers.py: no Qt Widgets headers found (install qt6-base-dev)')


def is_widget_include(target, names):
    parts = target.split('/')
    if any(p in WIDGET_MODULES for p in parts):
        return True
    # <QWidget> or <qwidget.h>; a project header of the same name has a folder in front.
    return len(parts) == 1 and parts[0] in names


def read_readme(path):
    """The README's sections: heading -> list of bullets, each the list of its ticked names, and
    every ticked name anywhere in it."""
    bullets = collections.defaultdict(list)
    current = None
    with open(path, encoding='utf-8') as f:
        text = f.read()
    for line in text.splitlines():
        if line.startswith('## '):
            current = line[3:].strip().lower()
        elif current and line.startswith('- '):
            bullets[current].append(line[2:].strip())
        elif current and line.startswith('  ') and line.strip() and bullets[current]:
            bullets[current][-1] += ' ' + line.strip()
    # The names come before the first ": "; what follows is the reason.
    return ({section: [TICKED.findall(b.split(': ', 1)[0]) for b in items]
             for section, items in bullets.items()}, set(TICKED.findall(text)))


class Subsystem:
    def __init__(self, name, folder, readme):
        self.name = name
        self.folder = folder
        self.offered = []
        self.exceptions = {}  # header -> subsystems allowed to include it
        self.widget_roots = []
        self.wiring = []
        self.ticked = set()
        self.readme = readme
        self.root_sources = set()  # files outside ui/ compiled into the ui/ library
        self.has_ui_library = False
        if not os.path.isfile(readme):
            self.missing = True
            return
        self.missing = False
        sections, self.ticked = read_readme(readme)
        self.offered = [n for t in sections.get('others may include', []) for n in t]
        for ticks in sections.get('exceptions', []):
            if len(ticks) >= 2:
                self.exceptions.setdefault(ticks[0], set()).update(ticks[1:])
        self.widget_roots = [n for t in sections.get('widgets at the root', []) for n in t]
        self.wiring = [n for t in sections.get('wiring', []) for n in t]

    def offers(self, header):
        return any(glob_match(header, g) for g in self.offered)

    def is_wiring(self, rel):
        return any(glob_match(rel, g) for g in self.wiring)

    def library_of(self, rel, included=False):
        """The library a file inside the folder is compiled in, or for an included header, the
        library whose folder offers it: a header outside ui/ is seen by the headless library's
        users even when its class is compiled into the ui library."""
        in_ui = 'ui' in rel.split('/')[:-1] or (not included and rel in self.root_sources)
        lib = library_id(self.name)
        return f'kelp_{lib}_ui' if in_ui and self.has_ui_library else f'kelp_{lib}'


def library_folders():
    """The folders under src/ that are libraries: each top folder, and each nested folder with a
    CMakeLists.txt of its own (foundation/lang, ...), by their paths from src/."""
    found = []
    for root, dirs, _ in os.walk('src'):
        dirs.sort()
        for d in dirs:
            rel = os.path.relpath(os.path.join(root, d), 'src')
            if '/' not in rel or os.path.isfile(os.path.join('src', rel, 'CMakeLists.txt')):
                found.append(rel)
    return found


def is_own_library(folder, sub):
    """Whether sub, a folder nested in folder, is a library of its own."""
    return os.path.isfile(os.path.join(folder, sub, 'CMakeLists.txt')) and \
        folder.startswith('src/')


def source_files(folder):
    for root, dirs, files in os.walk(folder):
        dirs[:] = sorted(d for d in dirs if not is_own_library(root, d))
        for f in sorted(files):
            if f.endswith(SOURCE_ENDINGS):
                yield os.path.join(root, f)


def library_order(errors):
    """The subsystems in the order docs/architecture.md lists them under src/."""
    order = []
    inside = False
    try:
        with open('docs/architecture.md', encoding='utf-8') as f:
            for line in f:
                if re.match(r'^    src/\s', line):
                    inside = True
                elif inside and re.match(r'^    \S', line):
                    break
                elif inside:
                    m = re.match(r'^      ([a-z]+(?:/[a-z]+)*)/\s', line)
                    if m:
                        order.append(m.group(1))
    except OSError:
        pass
    if not order:
        errors.append('docs/architecture.md lists no src/ folders under "Layout of the tree"')
    return order


def library_calls(name, errors):
    """({library: [DEPENDS]}, files outside ui/ compiled into the ui library) from
    src/<name>/CMakeLists.txt: kelp_<name> depends on DEPENDS, kelp_<name>_ui (made when the folder
    has a ui/ or names UI_SOURCES) on kelp_<name> and UI_DEPENDS."""
    path = f'src/{name}/CMakeLists.txt'
    lib = library_id(name)
    deps = {}
    root_sources = set()
    try:
        with open(path, encoding='utf-8') as f:
            text = re.sub(r'#[^\n]*', '', f.read())
    except OSError:
        errors.append(f'{path} is missing')
        return deps, root_sources
    for m in SUBSYSTEM_CALL.finditer(text):
        words = m.group(1).split()
        if not words or words[0] != name:
            continue
        lists = collections.defaultdict(list)
        section = None
        for w in words[1:]:
            if w in LIBRARY_WORDS:
                section = w
            elif section:
                lists[section].append(w)
        deps.setdefault(f'kelp_{lib}', []).extend(lists['DEPENDS'])
        root_sources.update(lists['UI_SOURCES'])
        if lists['UI_DEPENDS'] or lists['UI_SOURCES'] or os.path.isdir(f'src/{name}/ui'):
            deps.setdefault(f'kelp_{lib}_ui', [f'kelp_{lib}']).extend(lists['UI_DEPENDS'])
    if f'kelp_{lib}' not in deps:
        errors.append(f'{path} makes no library kelp_{lib} (kelp_add_subsystem)')
    return deps, root_sources


def main():
    top = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..')
    os.chdir(top)
    errors = []
    widgets = widget_headers()

    # One name, one class: an include, a debugger and the class registry never meet two classes
    # under one name.
    names = collections.defaultdict(list)
    for folder in ('src', 'platform'):
        for path in source_files(folder):
            if path.endswith(HEADER_ENDINGS):
                names[os.path.splitext(os.path.basename(path))[0]].append(path)
    for name, paths in sorted(names.items()):
        if len(paths) > 1:
            errors.append(f'headers sharing the base name {name}: {", ".join(paths)}')

    subsystems = {d: Subsystem(d, f'src/{d}', f'src/{d}/README.md') for d in library_folders()}
    platform = Subsystem('platform', 'platform', 'platform/README.md')
    for s in list(subsystems.values()) + [platform]:
        if s.missing:
            errors.append(f'{s.folder} has no README.md saying what others may include')
            continue
        for root, dirs, _ in os.walk(s.folder):
            dirs[:] = sorted(d for d in dirs if not is_own_library(root, d))
            for d in dirs:
                rel = os.path.relpath(os.path.join(root, d), s.folder)
                if s is not platform and rel == 'ui':
                    continue
                named = {rel, f'{rel}/'}
                if s is platform:
                    # "one library per folder of `vex/`"
                    named.add(os.path.dirname(rel) + '/')
                if not (named & s.ticked
                        or os.path.isfile(os.path.join(s.folder, rel, 'README.md'))):
                    errors.append(f'{s.folder}/{rel} has no README.md and {s.readme} does not '
                                  f'name it (`{rel}/`)')

    # The library order: DEPENDS only below, includes only from what a library depends on.
    order = library_order(errors)
    rank = {name: i for i, name in enumerate(order)}
    for name in subsystems:
        if name not in rank:
            errors.append(f'src/{name} is not listed under src/ in docs/architecture.md\'s '
                          'layout of the tree')
    depends = {}
    for name, s in subsystems.items():
        deps, s.root_sources = library_calls(name, errors)
        s.has_ui_library = f'kelp_{library_id(name)}_ui' in deps
        depends.update(deps)
    libraries = {f'kelp_{library_id(n)}': (n, False) for n in subsystems}
    libraries.update({f'kelp_{library_id(n)}_ui': (n, True) for n in subsystems
                      if f'kelp_{library_id(n)}_ui' in depends})
    for library, deps in sorted(depends.items()):
        name, is_ui = libraries[library]
        for dep in deps:
            if dep not in libraries:
                if dep.startswith('Qt6::Widgets') and not is_ui and \
                        subsystems[name].has_ui_library:
                    errors.append(f'src/{name}/CMakeLists.txt: {library} links {dep}; only the '
                                  'ui/ libraries do')
                continue
            dep_name, dep_ui = libraries[dep]
            if name not in rank or dep_name not in rank:
                continue
            if dep_name == name and is_ui and not dep_ui:
                continue
            if rank[dep_name] >= rank[name] or (dep_ui and not is_ui):
                what = 'not below it' if rank[dep_name] >= rank[name] else 'a ui/ library'
                errors.append(f'src/{name}/CMakeLists.txt: {library} depends on {dep}, {what} '
                              'in the order of docs/architecture.md')

    closure = {}

    def reach(library, seen=()):
        if library not in closure:
            result = {library}
            for dep in depends.get(library, []):
                if dep in libraries and dep not in seen:
                    result |= reach(dep, seen + (library,))
            closure[library] = result
        return closure[library]

    def owner_of(target):
        """(subsystem, path inside it) of an included project header; None for others."""
        parts = target.split('/')
        for n in range(len(parts) - 1, 0, -1):
            first = '/'.join(parts[:n])
            if first in subsystems and os.path.isfile(os.path.join('src', target)):
                return subsystems[first], target[len(first) + 1:]
        if os.path.isfile(os.path.join('platform/include', target)):
            return platform, 'include/' + target
        return None, None

    widget_root_headers = {f'{s.name}/{h}' for s in subsystems.values() for h in s.widget_roots
                           if h.endswith(HEADER_ENDINGS)}

    used_exceptions = set()
    for folder, own in [(s.folder, s) for s in subsystems.values()] + [('platform', platform)]:
        for path in source_files(folder):
            rel = os.path.relpath(path, own.folder)
            wiring = own.is_wiring(rel)
            with open(path, encoding='utf-8', errors='replace') as f:
                text = f.read()
            # Wiring files install widgets; they are compiled into the folder's ui/ library.
            headless = own is not platform and 'ui' not in rel.split('/')[:-1] and \
                not wiring and rel not in own.root_sources
            library = own.library_of(rel) if own is not platform else None
            for m in INCLUDE.finditer(text):
                target = m.group(1)
                number = text.count('\n', 0, m.start()) + 1
                where = f'{path}:{number}: {m.group(0).strip()}'
                if '..' in target.split('/') or target.startswith('/'):
                    local = os.path.normpath(os.path.join(os.path.dirname(path), target))
                    inside = os.path.relpath(local, 'src').split('/')[0]
                    if own is platform and not local.startswith('../') and \
                            not os.path.relpath(local, 'src').startswith('..'):
                        errors.append(f'{where}: the stand-ins see only platform/include, '
                                      f'not src/{inside}')
                    else:
                        errors.append(f'{where}: an include names its header by the path from '
                                      'src/ (or platform/include, or its own folder), never by '
                                      '".." or an absolute path')
                    continue
                owner, header = owner_of(target)
                if own is platform:
                    if target.startswith('src/') or (owner is not None and owner is not platform):
                        errors.append(f'{where}: the stand-ins see only platform/include, '
                                      f'not src/')
                    continue
                widget = is_widget_include(target, widgets) or '/ui/' in '/' + target or \
                    (target in widget_root_headers and owner is not own)
                if widget and rel in own.widget_roots:
                    used_exceptions.add((own.name, 'widget', rel))
                elif headless and widget:
                    errors.append(f'{where}: a widget in headless {own.folder}/{rel} (widgets '
                                  f'go in {own.folder}/ui/, or the README lists the file '
                                  'under "Widgets at the root")')
                if owner is None or owner is platform:
                    continue
                target_library = owner.library_of(header, included=True)
                if library in depends and target_library not in reach(library):
                    errors.append(f'{where}: {library} does not depend on {target_library} '
                                  f'(src/{own.name}/CMakeLists.txt; the order is '
                                  'docs/architecture.md\'s)')
                if owner is own or wiring:
                    continue
                if owner.offers(header):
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
