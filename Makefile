# A thin front to CMake. `make run` and `make test` set up a fresh
# Debian/Ubuntu machine themselves (tools/install-deps).

BUILD_DIR      := build
SANITIZE_DIR   := build-sanitize
WINDOWS_DIR    := build-windows
JOBS           ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all setup build run test test-release test-sanitize test-windows windows bench install package clean

all: build

setup:
	@./tools/install-deps

build: setup
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/trelvo-counter

test: test-release test-sanitize test-windows

test-release: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The whole suite again with AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer.
# intercept_tls_get_addr=0: GCC 12's sanitizer runtime takes a thread's
# dynamic TLS block for glibc 2.19's layout whenever the block happens to sit
# 16 bytes into a page, and the leak check at exit then reads a range that is
# not there ("Tracer caught signal 11", exit code 1). It came at random, about
# once in 50 exits while Qt's threads run, and failed tests that had passed.
# tests/sanitize/leaks.supp leaves out what libdbus holds when a screen
# reader does not answer in time: not the program's own.
test-sanitize: setup
	@cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Debug -DTRELVO_SANITIZE=ON >/dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && \
	  ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/leaks.supp \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

# The Windows program, cross-compiled with mingw-w64: $(WINDOWS_DIR)/trelvo-counter.exe,
# with the portable .zip and the .msi beside it.
windows: setup
	@cmake -S . -B $(WINDOWS_DIR) -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64.cmake >/dev/null
	@cmake --build $(WINDOWS_DIR) -j $(JOBS)

# The Windows program's tests, under Wine on a private X desktop.
test-windows: windows
	cd $(WINDOWS_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build
	./bench/run --build $(BUILD_DIR)

install: build
	cmake --install $(BUILD_DIR)

# The Debian package: $(BUILD_DIR)/trelvo-counter_<version>_<arch>.deb (CPack).
package: build
	cmake --build $(BUILD_DIR) --target package

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(WINDOWS_DIR)
