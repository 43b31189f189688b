#!/bin/bash
# The portable .zip as a Windows user unpacks it: exactly the program and its
# read-me, the program needing no DLL that Windows lacks, the read-me readable
# in Notepad on a Japanese or an English Windows.
#
#     check_zip.sh ZIP BUILT_EXE VERSION OBJDUMP
set -u
zip=$1 built_exe=$2 version=$3 objdump=$4

failures=0
fail() { printf 'FAIL: %s\n' "$*" >&2; failures=$((failures + 1)); }

unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT

[ -n "$zip" ] || { fail "the .zip was not made (cmake/windows-packaging.cmake)"; exit 1; }
[ -s "$zip" ] || { fail "no $zip"; exit 1; }
unzip -q "$zip" -d "$unpacked" || { fail "unzip could not unpack $zip"; exit 1; }

# Both files at the top: "Extract All" already makes a folder for them.
entries=$(unzip -Z1 "$zip" | LC_ALL=C sort | tr '\n' ' ')
[ "$entries" = "README.txt trelvo-counter.exe " ] ||
    fail "the .zip holds [$entries], not just README.txt and trelvo-counter.exe"

exe=$unpacked/trelvo-counter.exe
if [ -f "$exe" ]; then
    cmp -s "$exe" "$built_exe" || fail "the .zip's trelvo-counter.exe is not the one just built"
    kind=$(file -b "$exe")
    [[ $kind == "PE32+ executable (GUI) x86-64"* ]] ||
        fail "trelvo-counter.exe is \"$kind\", not a 64-bit GUI program"
    # MinGW's own runtime DLLs (libstdc++-6, libgcc_s_seh-1, libwinpthread-1)
    # are the ones a Windows machine does not have; the program links them in.
    imports=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p')
    [ -n "$imports" ] || fail "no DLL imports read from trelvo-counter.exe"
    foreign=$(printf '%s\n' "$imports" | grep -i '^lib' | tr '\n' ' ')
    [ -z "$foreign" ] || fail "trelvo-counter.exe needs DLLs that Windows lacks: $foreign"
fi

readme=$unpacked/README.txt
if [ -f "$readme" ]; then
    [ "$(head -c 3 "$readme" | od -An -tx1 | tr -d ' ')" = efbbbf ] ||
        fail "README.txt does not start with a UTF-8 byte-order mark (a Japanese Notepad would read Shift-JIS)"
    iconv -f UTF-8 -t UTF-8 "$readme" >/dev/null 2>&1 || fail "README.txt is not valid UTF-8"
    lines=$(tr -cd '\n' <"$readme" | wc -c)
    crlf_lines=$(grep -c $'\r$' "$readme")
    [ "$lines" -gt 0 ] && [ "$lines" = "$crlf_lines" ] ||
        fail "README.txt has $crlf_lines CRLF line ends in $lines lines"
    grep -q "Trelvo Counter) $version"$'\r'"\$" "$readme" || fail "README.txt does not name version $version"
    ! grep -q '@[A-Z_]*@' "$readme" || fail "README.txt has a placeholder left: $(grep -o '@[A-Z_]*@' "$readme" | head -1)"
fi

if [ "$failures" -gt 0 ]; then
    exit 1
fi
echo "zip ok: $(unzip -Z1 "$zip" | tr '\n' ' ')"
