#!/usr/bin/env bash
# What Explorer and the task bar read from poterima.exe: a GUI program (no console window opens
# with it), its icon at 16, 32, 48 and 256 px (the group Qt names IDI_ICON1), and version
# information naming the product, its version and the company.
#   ExecutableResources.sh <poterima.exe> <version>
set -euo pipefail
exe=$1 version=$2
triplet=x86_64-w64-mingw32
fail() { echo "FAIL: $*" >&2; exit 1; }

headers=$($triplet-objdump -p "$exe")
grep -Eq '^Subsystem[[:space:]]+00000002[[:space:]]+\(Windows GUI\)' <<<"$headers" ||
  fail "not a GUI program: $(grep Subsystem <<<"$headers")"

resources=$($triplet-windres -J coff -F pei-x86-64 -i "$exe" -O rc)
group=$(sed -n '/"IDI_ICON1" 14/,/^END/p' <<<"$resources")
[ -n "$group" ] || fail "no icon group IDI_ICON1"
# An entry's width and height bytes in octal; 0 stands for 256.
for size in '\\020\\020' '\\040\\040' '\\060\\060' '\\000\\000'; do
  grep -q "\"$size" <<<"$group" || fail "no icon of $size in: $group"
done

# The texts in UTF-16 code units, as windres prints them.
product='L"\\x307d\\x3066\\x308a\\x307e \\x30b7\\x30df\\x30e5\\x30ec\\x30fc\\x30bf"'
for line in "VALUE \"ProductName\", $product" "VALUE \"ProductVersion\", \"$version\"" \
            "VALUE \"FileVersion\", \"$version\"" 'VALUE "CompanyName", "poterima"' \
            'VALUE "OriginalFilename", "poterima.exe"'; do
  grep -q "$line" <<<"$resources" || fail "no $line in the version information"
done
echo "poterima.exe: GUI program, icon 16/32/48/256, version information $version"
