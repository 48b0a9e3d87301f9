#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The licence sweep on a scratch repository: each kind of file gets its line
# in its own comment syntax and in its place, a second sweep changes
# nothing, and the check refuses a file without the line or of a kind the
# sweep has no rule for.
# Usage: sweep_test.sh <scripts/spdx>
set -euo pipefail
spdx="$(realpath "$1")"
repo="$(mktemp -d)"
trap 'rm -rf "$repo"' EXIT
cd "$repo"
git init -q .
mkdir -p src scripts packaging runtime/glyphs runtime/help tests/fuzz/corpus/x

printf '#include <x>\n' >src/a.cpp
printf '#pragma once\n' >src/a.h
printf 'add_library(a)\n' >src/CMakeLists.txt
printf '#!/usr/bin/env bash\necho hi\n' >scripts/run
chmod +x scripts/run
printf '#!/usr/bin/env python3\nprint(1)\n' >src/tool.py
printf '#!/bin/sh\nexec x\n' >packaging/launcher.sh.in
printf '.TH X 1\n' >packaging/x.1
printf '.\\" -*- coding: UTF-8 -*-\n.TH X 1\n' >packaging/x.ru.1
printf '<?xml version="1.0"?>\n<component/>\n' >packaging/meta.xml.in
printf '[Desktop Entry]\nName=x\n' >packaging/x.desktop
printf '# why\nx: tag\n' >packaging/lintian-overrides
printf '# the exercises\nJK / D\n' >runtime/catalogue.txt
printf '; glyphs\n= a.bmp\n' >runtime/glyphs/glyphs.txt
printf '# Heading\n' >runtime/help/HelpX.txt
printf 'bytes' >tests/fuzz/corpus/x/seed
printf 'text\n' >README.md
git add -A

"$spdx" --root "$repo" >/dev/null
failures=0
# file, line number, the line expected there
while read -r file number expected; do
  got="$(sed -n "${number}p" "$file")"
  if [ "$got" != "$expected" ]; then
    echo "$file line $number: '$got', expected '$expected'" >&2
    failures=$((failures + 1))
  fi
done <<'TABLE'
src/a.cpp 1 // SPDX-License-Identifier: GPL-3.0-or-later
src/a.cpp 2 #include <x>
src/a.h 1 // SPDX-License-Identifier: GPL-3.0-or-later
src/CMakeLists.txt 1 # SPDX-License-Identifier: GPL-3.0-or-later
scripts/run 1 #!/usr/bin/env bash
scripts/run 2 # SPDX-License-Identifier: GPL-3.0-or-later
src/tool.py 2 # SPDX-License-Identifier: GPL-3.0-or-later
packaging/launcher.sh.in 2 # SPDX-License-Identifier: GPL-3.0-or-later
packaging/x.1 1 .\" SPDX-License-Identifier: GPL-3.0-or-later
packaging/x.ru.1 1 .\" -*- coding: UTF-8 -*-
packaging/x.ru.1 2 .\" SPDX-License-Identifier: GPL-3.0-or-later
packaging/meta.xml.in 2 <!-- SPDX-License-Identifier: GPL-3.0-or-later -->
packaging/x.desktop 1 # SPDX-License-Identifier: GPL-3.0-or-later
packaging/x.desktop 2 [Desktop Entry]
packaging/lintian-overrides 1 # SPDX-License-Identifier: GPL-3.0-or-later
packaging/lintian-overrides 3 # why
runtime/catalogue.txt 1 # SPDX-License-Identifier: GPL-3.0-or-later
runtime/glyphs/glyphs.txt 1 ; SPDX-License-Identifier: GPL-3.0-or-later
runtime/help/HelpX.txt 1 # Heading
tests/fuzz/corpus/x/seed 1 bytes
README.md 1 text
TABLE
[ -x scripts/run ] || { echo "the sweep lost scripts/run's execute bit" >&2; failures=$((failures + 1)); }

# Once is enough: a second sweep changes no byte.
before="$(git add -A && git write-tree)"
"$spdx" --root "$repo" >/dev/null
[ "$(git add -A && git write-tree)" = "$before" ] || { echo "a second sweep changed files" >&2; failures=$((failures + 1)); }
"$spdx" --check --root "$repo" || { echo "the check refuses the swept tree" >&2; failures=$((failures + 1)); }

# A new file without the line, and a file of an unknown kind, are refused.
printf 'int x;\n' >src/new.cpp
printf 'data\n' >src/table.xyz
git add -A
if out="$("$spdx" --check --root "$repo" 2>&1)"; then
  echo "the check passed a file without the line" >&2
  failures=$((failures + 1))
fi
for f in src/new.cpp src/table.xyz; do
  [[ "$out" == *"$f:"* ]] || { echo "the check does not name $f: $out" >&2; failures=$((failures + 1)); }
done
# The check changes nothing.
[ "$(head -1 src/new.cpp)" = "int x;" ] || { echo "the check wrote to a file" >&2; failures=$((failures + 1)); }

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "the sweep puts each line in its place, once; the check refuses what lacks it"
