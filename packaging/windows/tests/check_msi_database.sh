#!/bin/bash
# What the .msi promises that Wine cannot show, read from its tables: it
# installs for the current user without asking for elevation (Wine runs every
# installer with full rights), it is a 64-bit package, and it still carries
# the UpgradeCode of every earlier release (the upgrade test under Wine builds
# both of its packages from today's source, so it would not notice a change).
#
#     check_msi_database.sh MSI VERSION
set -u
msi=$1 version=$2

# Every version ever released carries this code; a new one would leave the
# installed version beside the new one instead of replacing it.
upgrade_code='{91BF19D4-9C06-4B7B-9FE7-C5AB0A5BE4AB}'

failures=0
fail() { printf 'FAIL: %s\n' "$*" >&2; failures=$((failures + 1)); }

[ -n "$msi" ] || { fail "the .msi was not made: was wixl found? (cmake/windows-packaging.cmake)"; exit 1; }
[ -s "$msi" ] || { fail "no $msi"; exit 1; }
properties=$(msiinfo export "$msi" Property) || { fail "msiinfo cannot read $msi"; exit 1; }
property() { printf '%s\n' "$properties" | awk -F'\t' -v name="$1" '$1 == name { print $2 }' | tr -d '\r'; }
summary=$(msiinfo suminfo "$msi")
summary_field() { printf '%s\n' "$summary" | sed -n "s/^$1: //p"; }

[ "$(property UpgradeCode)" = "$upgrade_code" ] ||
    fail "UpgradeCode is $(property UpgradeCode), not $upgrade_code"
[ "$(property ProductVersion)" = "$version" ] ||
    fail "ProductVersion is $(property ProductVersion), not $version"
[ "$(summary_field Template)" = "x64;1033" ] ||
    fail "the package's platform is \"$(summary_field Template)\", not x64"

# Per user: no ALLUSERS (which would make it a per-machine install), and the
# word count's bit 3, "elevated privileges are not required".
[ -z "$(property ALLUSERS)" ] || fail "ALLUSERS is set to $(property ALLUSERS): a per-machine install"
[ -z "$(property MSIINSTALLPERUSER)" ] || fail "MSIINSTALLPERUSER is set: only for dual-purpose packages"
word_count=$(summary_field Source | cut -d' ' -f1) # msiinfo's name for the word count
[ -n "$word_count" ] && (( (word_count & 8) != 0 )) ||
    fail "the word count ($word_count) asks for elevated privileges"

if [ "$failures" -gt 0 ]; then
    exit 1
fi
echo "msi ok: $(property ProductName) $(property ProductVersion), $(summary_field Template), word count $word_count"
