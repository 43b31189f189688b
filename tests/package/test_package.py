"""The Debian package as a user gets it: built by CPack the way `make package`
builds it, checked by lintian, unpacked with dpkg-deb, and the unpacked
program started from its desktop entry's Exec line on a private X desktop."""
import glob
import os
import shlex
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "desktop"))
from desktop import Desktop  # noqa: E402

CPACK = os.environ["TRELVO_CPACK"]
CPACK_CONFIG = os.environ["TRELVO_CPACK_CONFIG"]
WORK = os.environ["TRELVO_PACKAGE_WORK"]

# Packages dpkg-shlibdeps must find in the binary; it writes each with a
# minimum version, which a hand-written entry would not have.
LINKED = ("libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6")
# What the program opens at run time, out of dpkg-shlibdeps' sight.
OPENED = ("qt6-qpa-plugins", "libcanberra0", "sound-theme-freedesktop",
          "fonts-ipafont-gothic", "fonts-liberation2")


def relations(text):
    """A Depends-style field as {package: [version constraints]}; each
    alternative of an `a | b` entry is listed under its own name."""
    result = {}
    for entry in text.split(","):
        for alternative in entry.split("|"):
            alternative = alternative.strip()
            if not alternative:
                continue
            name, _, constraint = alternative.partition(" ")
            result.setdefault(name, []).append(constraint.strip())
    return result


class PackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        shutil.rmtree(WORK, ignore_errors=True)
        built = subprocess.run([CPACK, "--config", CPACK_CONFIG, "-B", WORK],
                               capture_output=True, text=True)
        if built.returncode != 0:
            raise AssertionError(f"cpack failed:\n{built.stdout}{built.stderr}")
        debs = glob.glob(os.path.join(WORK, "trelvo-counter_*.deb"))
        if len(debs) != 1:
            raise AssertionError(f"expected one package, found {debs}")
        cls.deb = debs[0]
        cls.root = os.path.join(WORK, "root")
        subprocess.run(["dpkg-deb", "-x", cls.deb, cls.root], check=True)

    def field(self, name):
        return subprocess.run(["dpkg-deb", "-f", self.deb, name], check=True,
                              capture_output=True, text=True).stdout.strip()

    def test_depends_on_the_linked_libraries_and_what_is_opened_at_run_time(self):
        depends = relations(self.field("Depends"))
        for package in LINKED:
            with self.subTest(package=package):
                self.assertIn(package, depends)
                self.assertTrue(any(c.startswith("(>=") for c in depends[package]),
                                f"{package} carries no version from dpkg-shlibdeps")
        for package in OPENED:
            with self.subTest(package=package):
                self.assertIn(package, depends)
        recommends = relations(self.field("Recommends"))
        for package in ("libcanberra-pulse", "qt6-translations-l10n"):
            with self.subTest(recommends=package):
                self.assertIn(package, recommends)

    def test_files_are_where_a_desktop_looks_for_them(self):
        for path in ("usr/bin/trelvo-counter",
                     "usr/share/applications/trelvo-counter.desktop",
                     "usr/share/icons/hicolor/128x128/apps/trelvo-counter.png",
                     "usr/share/icons/hicolor/scalable/apps/trelvo-counter.svg",
                     "usr/share/man/man1/trelvo-counter.1.gz",
                     "usr/share/man/ja/man1/trelvo-counter.1.gz",
                     "usr/share/doc/trelvo-counter/copyright",
                     "usr/share/doc/trelvo-counter/changelog.gz"):
            with self.subTest(path=path):
                self.assertTrue(os.path.isfile(os.path.join(self.root, path)))
        self.assertTrue(os.access(os.path.join(self.root, "usr/bin/trelvo-counter"), os.X_OK))

    def test_manual_pages_read_in_english_and_in_japanese(self):
        # (folder, the page's first heading, its one-line summary)
        pages = (("man1", "NAME", "count the repetitions of a stair-stepping workout"),
                 ("ja/man1", "名前", "階段昇降の回数を数えます"))
        env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80")
        for folder, heading, summary in pages:
            with self.subTest(page=folder):
                page = os.path.join(self.root, "usr/share/man", folder, "trelvo-counter.1.gz")
                # What lintian asks groff, on an 80-column terminal: no line it
                # cannot break, no unknown request.
                checked = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", page],
                                         env=env, capture_output=True, text=True)
                self.assertEqual((checked.returncode, checked.stderr), (0, ""))
                shown = subprocess.run(["man", "-P", "cat", "-l", page], env=env,
                                       capture_output=True, text=True)
                self.assertEqual(shown.returncode, 0, shown.stderr)
                self.assertIn(f"\n{heading}\n       trelvo-counter - {summary}\n", shown.stdout)

    def test_installed_binary_searches_only_the_system_library_paths(self):
        dynamic = subprocess.run(["readelf", "-d", os.path.join(self.root, "usr/bin/trelvo-counter")],
                                 check=True, capture_output=True, text=True).stdout
        self.assertNotIn("RUNPATH", dynamic)
        self.assertNotIn("RPATH", dynamic)

    def test_lintian_finds_no_errors(self):
        result = subprocess.run(["lintian", "--fail-on", "error", self.deb],
                                capture_output=True, text=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_desktop_entry_starts_the_unpacked_program_and_its_window_maps(self):
        bindir = os.path.join(self.root, "usr/bin")
        with open(os.path.join(self.root, "usr/share/applications/trelvo-counter.desktop"),
                  encoding="utf-8") as entry:
            exec_line = next(line.split("=", 1)[1].strip() for line in entry
                             if line.startswith("Exec="))
        # Field codes (%f, %u, ...) stand for files a launcher would pass; none here.
        argv = [arg for arg in shlex.split(exec_line) if not arg.startswith("%")]
        if os.path.isabs(argv[0]):
            argv[0] = os.path.join(self.root, argv[0].lstrip("/"))
        # The desktop ends the program, and anything it started, whatever happens.
        with Desktop() as desktop:
            env = dict(desktop.env, PATH=bindir + os.pathsep + desktop.env.get("PATH", ""))
            process = desktop.start(argv, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            window = desktop.wait_for_window()
            self.assertEqual(os.path.realpath(f"/proc/{process.pid}/exe"),
                             os.path.realpath(os.path.join(bindir, "trelvo-counter")))
            desktop.close_window(window)
            self.assertEqual(process.wait(timeout=10), 0, process.stdout.read())
            self.assertEqual(desktop.running_counters(), [])


if __name__ == "__main__":
    unittest.main(verbosity=2)
