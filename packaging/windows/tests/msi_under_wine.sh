#!/bin/bash
# The .msi in the Wine test session's prefix, as a Windows user meets it.
#
#     msi_under_wine.sh lifecycle MSI BUILT_EXE ICON
#         Installs it silently, checks the program and the Start-menu
#         shortcut with its icon, starts the installed program until its
#         window shows, closes it with Alt+F4 (exit code 0), uninstalls it
#         and checks that nothing of it is left.
#     msi_under_wine.sh upgrade MSI WXS BUILT_EXE ICON VERSION
#         Installs it; a rebuild of the same version replaces it; a later
#         version replaces that; the first .msi then refuses to go over the
#         later one; uninstalling leaves nothing.
#
# Runs inside tests/win32/wine_session.sh: DISPLAY, WINEPREFIX, HOME and
# TRELVO_WINE (the 64-bit Wine loader) come from there. Every wait has a
# deadline; whatever fails, the program started here is ended and the
# product is uninstalled again, so the shared prefix is left as it was.
set -u

wine=${TRELVO_WINE:-/usr/lib/wine/wine64}
scenario=$1
shift
[ -n "${1:-}" ] || { echo "FAIL: the .msi was not made: was wixl found? (cmake/windows-packaging.cmake)" >&2; exit 1; }

work=$(mktemp -d)
program_pid=
installed_msis=() # every package installed here, removed again if a check fails

say() { printf '%s\n' "$*" >&2; }
fail() {
    say "FAIL: $*"
    exit 1
}

# A Unix path as Windows sees it through Wine's Z: drive.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

# Runs a Windows program to its end with a deadline; its output goes to a
# file (a pipe would be held open by the wineserver).
run_windows() {
    local deadline=$1
    shift
    timeout "$deadline" "$wine" "$@" </dev/null >"$work/run.out" 2>&1
}

# Polls "$@" every 0.1 s for up to $1 seconds.
wait_until() {
    local tries=$(($1 * 10))
    shift
    until "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

# msiexec with a verbose log; the log's end is shown when the action fails.
msiexec_to() {
    local expected=$1 action=$2 msi=$3 log
    log="$work/msiexec-$(basename "$msi")-${action#/}.log"
    run_windows 180 msiexec "$action" "$(windows_path "$msi")" /qn /l*v "$(windows_path "$log")"
    local code=$?
    if [ "$code" != "$expected" ]; then
        [ -f "$log" ] && tail -n 40 "$log" >&2
        fail "msiexec $action $(basename "$msi") ended with $code, not $expected"
    fi
}

install() {
    installed_msis+=("$1")
    msiexec_to 0 /i "$1"
}

uninstall() {
    msiexec_to 0 /x "$1"
    installed_msis=()
}

# A folder of the Wine user's, such as %LOCALAPPDATA%, as a Unix path.
user_folder() {
    run_windows 30 cmd.exe /c echo "%$1%" || fail "cmd.exe cannot say %$1%"
    local folder
    folder=$(tr -d '\r\n' <"$work/run.out")
    run_windows 30 winepath.exe -u "$folder" || fail "winepath cannot convert $folder"
    tr -d '\r\n' <"$work/run.out"
}

registry_key_exists() { run_windows 30 reg.exe query "$1"; }

# Windows Installer names a product in the registry by its code with each
# group's hex digits reversed: {12345678-9ABC-DEF0-1234-56789ABCDEF0}
# becomes 87654321CBA90FED21436587A9CBED0F.
packed_code() {
    local hex=${1//[\{\}-]/} packed='' i
    rev_pairs() { local s=$1 out='' j; for ((j = ${#s} - 1; j >= 0; j--)); do out+=${s:j:1}; done; printf '%s' "$out"; }
    packed=$(rev_pairs "${hex:0:8}")$(rev_pairs "${hex:8:4}")$(rev_pairs "${hex:12:4}")
    for ((i = 16; i < 32; i += 2)); do packed+=${hex:i+1:1}${hex:i:1}; done
    printf '%s' "$packed"
}

msi_property() {
    msiinfo export "$1" Property | awk -F'\t' -v name="$2" '$1 == name { print $2 }' | tr -d '\r'
}

# The product codes registered for the current user under an UpgradeCode.
installed_products_of() {
    registry_key_exists "HKCU\\Software\\Microsoft\\Installer\\UpgradeCodes\\$(packed_code "$1")" || return 0
    sed -n 's/^[[:space:]]*\([0-9A-F]\{32\}\)[[:space:]].*/\1/p' "$work/run.out" | sort | tr '\n' ' '
}

# The installed counter's own window: the name, and a process that runs the
# installed file (another counter may share the display).
find_installed_window() {
    local window pid
    for window in $(xdotool search --onlyvisible --name '^Trelvo_counter_f$' 2>/dev/null); do
        pid=$(xdotool getwindowpid "$window" 2>/dev/null) || continue
        if [ "$pid" = "$program_pid" ]; then
            echo "$window" >"$work/window"
            return 0
        fi
    done
    return 1
}

program_ended() { ! kill -0 "$program_pid" 2>/dev/null; }

window_is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

clean_up() {
    if [ -n "$program_pid" ] && ! program_ended; then
        kill -TERM "$program_pid" 2>/dev/null
        wait_until 5 program_ended || kill -KILL "$program_pid" 2>/dev/null
    fi
    local i
    for ((i = ${#installed_msis[@]} - 1; i >= 0; i--)); do
        say "uninstalling $(basename "${installed_msis[i]}") after the failure"
        run_windows 180 msiexec /x "$(windows_path "${installed_msis[i]}")" /qn
    done
    rm -rf "$work"
}
trap clean_up EXIT
trap 'exit 1' TERM INT HUP # the clean-up also when the test is stopped from outside

# What the installer puts where, for the current user.
local_app_data=$(user_folder LOCALAPPDATA) || exit 1
app_data=$(user_folder APPDATA) || exit 1
install_dir="$local_app_data/Programs/Trelvo Counter"
installed_exe="$install_dir/trelvo-counter.exe"
shortcut_dir="$app_data/Microsoft/Windows/Start Menu/Programs/Trelvo Counter"
shortcut="$shortcut_dir/Trelvo Counter.lnk"
record_shortcut="$shortcut_dir/Trelvo Counter 記録.lnk"
own_key='HKCU\Software\Trelvo Counter'
user_programs_existed=no
[ -d "$local_app_data/Programs" ] && user_programs_existed=yes

expect_nothing_installed() {
    local when=$1
    [ ! -e "$install_dir" ] || fail "$when: $install_dir is there"
    [ ! -e "$shortcut_dir" ] || fail "$when: the Start-menu folder $shortcut_dir is there"
    ! registry_key_exists "$own_key" || fail "$when: the registry key $own_key is there"
    if [ "$when" != before ] && [ "$user_programs_existed" = no ]; then
        [ ! -e "$local_app_data/Programs" ] || fail "$when: the empty $local_app_data/Programs is left"
    fi
}

expect_installed() {
    local msi=$1 built_exe=$2 code
    [ -f "$installed_exe" ] || fail "no $installed_exe"
    cmp -s "$installed_exe" "$built_exe" || fail "the installed program is not the one just built"
    [ -f "$shortcut" ] || fail "no Start-menu shortcut $shortcut"
    [ -f "$record_shortcut" ] || fail "no Start-menu shortcut $record_shortcut"
    # The record's shortcut opens the same program with --history.
    strings -a -el "$record_shortcut" | grep -q -x -- '--history' ||
        fail "the shortcut $record_shortcut does not pass --history"
    code=$(msi_property "$msi" ProductCode)
    # Registered for this user alone: a per-machine install is registered
    # under HKLM\Software\Classes\Installer\Products instead.
    registry_key_exists "HKCU\\Software\\Microsoft\\Installer\\Products\\$(packed_code "$code")" ||
        fail "$code is not registered as installed for the current user"
    ! registry_key_exists "HKLM\\Software\\Classes\\Installer\\Products\\$(packed_code "$code")" ||
        fail "$code is registered for every user of the machine"
}

# The shortcut opens the installed program, in its folder, with its icon.
expect_shortcut_to_program() {
    local icon_source=$1 target icon
    # Its target as a full path ("C:\...\trelvo-counter.exe") among the link's strings.
    target=$(strings -a "$shortcut" | grep -i -o -m1 '[A-Z]:\\.*\\trelvo-counter\.exe$')
    run_windows 30 winepath.exe -u "$target"
    [ "$(tr -d '\r\n' <"$work/run.out")" = "$installed_exe" ] ||
        fail "the shortcut opens \"$target\", not the installed program"
    icon=$(strings -a -el "$shortcut" | grep -i -o -m1 '[A-Z]:\\.*\.ico$')
    [ -n "$icon" ] || fail "the shortcut names no icon"
    run_windows 30 winepath.exe -u "$icon"
    icon=$(tr -d '\r\n' <"$work/run.out")
    cmp -s "$icon" "$icon_source" || fail "the shortcut's icon $icon is not the program's icon"
}

run_and_close_installed_program() {
    local started window code
    started=$(date +%s%N)
    # Started in its folder, as the shortcut starts it.
    (cd "$install_dir" && exec "$wine" "$(windows_path "$installed_exe")" </dev/null >"$work/program.out" 2>&1) &
    program_pid=$!
    wait_until 90 find_installed_window || fail "the installed program showed no window within 90 s"
    window=$(cat "$work/window")
    say "window $window after $((($(date +%s%N) - started) / 1000000)) ms"

    # Closed as a person closes it: Alt+F4, held for a moment, on the active
    # window (the window manager closes whichever window is active).
    xdotool windowactivate "$window" 2>/dev/null
    wait_until 10 window_is_active "$window" ||
        fail "the installed program's window did not become the active one (active: $(xdotool getactivewindow 2>&1))"
    xdotool keydown alt keydown F4
    sleep 0.1
    xdotool keyup F4 keyup alt
    wait_until 30 program_ended ||
        fail "the installed program did not end within 30 s of Alt+F4 (active window: $(xdotool getactivewindow 2>&1))"
    wait "$program_pid"
    code=$?
    program_pid=
    [ "$code" = 0 ] || fail "the installed program ended with $code, not 0"
}

lifecycle() {
    local msi=$1 built_exe=$2 icon_source=$3
    expect_nothing_installed before
    install "$msi"
    expect_installed "$msi" "$built_exe"
    expect_shortcut_to_program "$icon_source"
    run_and_close_installed_program
    uninstall "$msi"
    expect_nothing_installed "after uninstalling"
    [ -z "$(installed_products_of "$(msi_property "$msi" UpgradeCode)")" ] ||
        fail "the product is still registered after uninstalling"
    say "installed, started, closed with exit code 0 and uninstalled without a trace"
}

# Another build of the installer from the same source, at another version.
build_msi() {
    local wxs=$1 built_exe=$2 icon_source=$3 version=$4 out=$5 stage="$work/stage-$4-$RANDOM"
    mkdir -p "$stage"
    cp "$built_exe" "$stage/trelvo-counter.exe"
    cp "$icon_source" "$stage/program-icon.ico"
    (cd "$stage" && wixl --arch x64 --define Version="$version" --define ProgramFile=trelvo-counter.exe \
        --define IconFile=program-icon.ico --output "$out" "$wxs") >"$work/wixl.out" 2>&1 ||
        { cat "$work/wixl.out" >&2; fail "wixl could not build version $version"; }
    # The record shortcut's name, as the build gives it.
    cmake -DMSI="$out" -DWORK="$stage/tables" -P "$(dirname "$wxs")/record-shortcut-name.cmake" \
        >"$work/tables.out" 2>&1 || { cat "$work/tables.out" >&2; fail "the record shortcut of version $version was not named"; }
}

expect_only_product() {
    local msi=$1 when=$2 upgrade_code products
    upgrade_code=$(msi_property "$msi" UpgradeCode)
    products=$(installed_products_of "$upgrade_code")
    [ "$products" = "$(packed_code "$(msi_property "$msi" ProductCode)") " ] ||
        fail "$when: installed are [$products], not just $(basename "$msi")"
}

upgrade() {
    local msi=$1 wxs=$2 built_exe=$3 icon_source=$4 version=$5 rebuilt later later_version
    IFS=. read -r major minor patch <<<"$version"
    later_version="$major.$minor.$((patch + 1))"
    rebuilt="$work/rebuilt-$version.msi"
    later="$work/later-$later_version.msi"
    build_msi "$wxs" "$built_exe" "$icon_source" "$version" "$rebuilt"
    build_msi "$wxs" "$built_exe" "$icon_source" "$later_version" "$later"

    expect_nothing_installed before
    install "$msi"
    expect_only_product "$msi" "after installing $version"
    install "$rebuilt"
    expect_only_product "$rebuilt" "after installing a rebuild of $version"
    install "$later"
    expect_only_product "$later" "after installing $later_version"
    expect_installed "$later" "$built_exe"
    # The older package refuses (1603, a fatal error, seen as 8 bits: 67)
    # and leaves the later version as it was.
    msiexec_to 67 /i "$msi"
    expect_only_product "$later" "after trying $version over $later_version"
    expect_installed "$later" "$built_exe"
    uninstall "$later"
    expect_nothing_installed "after uninstalling"
    say "$version, its rebuild and $later_version each replaced the one before; $version refused to go over $later_version"
}

# Windows sees the files through Z:, which needs absolute paths.
arguments=()
for argument in "$@"; do
    if [ -e "$argument" ]; then argument=$(realpath "$argument"); fi
    arguments+=("$argument")
done
set -- "${arguments[@]}"

case "$scenario" in
lifecycle) lifecycle "$@" ;;
upgrade) upgrade "$@" ;;
*) fail "unknown scenario $scenario" ;;
esac
