# The two everyday commands: `make run` (the program only, quietly) and `make test`;
# `make bench` for the figures; `make install` (PREFIX=, default /usr/local) and `make deb` to
# put the program on a desktop;
# `make check` for the whole suite under AddressSanitizer and UBSan (a clang++ build), `make fuzz`
# for the settings-file fuzzer (FUZZ_SECONDS=600 make fuzz). `make test-release` and
# `make test-pricing-v3` are the other builds .ci/run tests. `make windows` cross-builds the
# portable Windows zip (build-win/), `make windows-installer` its installer, `make test-windows`
# runs the suite and the program under wine. Warnings fail the build in the
# project's own build folders (build/ and the test and check builds); a plain `cmake` configure,
# the benchmark and the fuzzer builds only show them.
BUILD   ?= build
JOBS    ?= $(shell nproc)
CMAKE_FLAGS ?=
PREFIX  ?= /usr/local
FUZZ_SECONDS ?= 60
SANITIZE := -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer
LSAN     := suppressions=$(CURDIR)/tests/lsan.supp
WERROR   := -DPOTERIMA_WARNINGS_AS_ERRORS=ON

.PHONY: deps configure build run test check test-release test-pricing-v3 fuzz bench \
        install deb clean format windows-qt windows-configure windows-build windows \
        windows-installer test-windows screenshot-windows

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) $(WERROR) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The program only, its build output kept in $(BUILD)/run-build.log (shown when it fails).
run: configure
	@echo "Building the program into $(BUILD)/app/ (the tests are built by make test)..."
	@cmake --build $(BUILD) -j $(JOBS) --target poterima \
	  >$(BUILD)/run-build.log 2>&1 || { tail -n 40 $(BUILD)/run-build.log; exit 1; }
	@echo "Starting $(BUILD)/app/poterima (the book: see its About box or --help)"
	@$(BUILD)/app/poterima

test: build
	@cd $(BUILD) && ctest --output-on-failure --timeout 120 -j $(JOBS)

# The whole suite under AddressSanitizer and UBSan, built with clang++ (over the system's
# libstdc++), so that its warnings fail the build too. At the sanitizers' advised level (-O1),
# with line tables only (all a report needs; about half the build time of -O2 -g), and the one
# build with assertions on (the program's and Qt's). A folder configured for another compiler
# starts afresh.
check:
	@scripts/install-deps --clang
	@grep -qs '^CMAKE_CXX_COMPILER:.*clang' $(BUILD)-check/CMakeCache.txt || rm -rf $(BUILD)-check
	@CXX=clang++ cmake -S . -B $(BUILD)-check -DCMAKE_BUILD_TYPE=RelWithDebInfo $(WERROR) \
	  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
	  -DCMAKE_CXX_FLAGS="$(SANITIZE)" -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZE)" >/dev/null
	@LSAN_OPTIONS=$(LSAN) cmake --build $(BUILD)-check -j $(JOBS)
	@cd $(BUILD)-check && LSAN_OPTIONS=$(LSAN) ctest --output-on-failure --timeout 120 -j $(JOBS)

# The build a packager makes (GCC at -O3, where it warns about other things than at -O2).
test-release: deps
	@cmake -S . -B $(BUILD)-release -DCMAKE_BUILD_TYPE=Release $(WERROR) >/dev/null
	@cmake --build $(BUILD)-release -j $(JOBS)
	@cd $(BUILD)-release && ctest --output-on-failure -j $(JOBS)

# The pricing tests built for x86-64-v3 (AVX2, FMA), where this CPU runs that level: the
# figures must keep the bits of a plain x86-64 build.
test-pricing-v3: deps
	@if /lib64/ld-linux-x86-64.so.2 --help 2>/dev/null | grep -q 'x86-64-v3 (supported'; then \
	  cmake -S . -B $(BUILD)-v3 -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS=-march=x86-64-v3 \
	    $(WERROR) >/dev/null && \
	  cmake --build $(BUILD)-v3 -j $(JOBS) --target pricing_tests pricing_portable_series_tests && \
	  $(BUILD)-v3/tests/pricing/pricing_tests --gtest_brief=1 && \
	  $(BUILD)-v3/tests/pricing/pricing_portable_series_tests --gtest_brief=1; \
	else \
	  echo "test-pricing-v3: this CPU does not run x86-64-v3 code; skipped"; \
	fi

# libFuzzer needs clang; only the Qt-free libraries and the fuzzer are built.
fuzz:
	@scripts/install-deps --fuzz
	@CXX=clang++ cmake -S . -B $(BUILD)-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DPOTERIMA_BUILD_TESTS=OFF -DPOTERIMA_BUILD_FUZZ=ON -DPOTERIMA_WARNINGS_AS_ERRORS=OFF >/dev/null
	@cmake --build $(BUILD)-fuzz -j $(JOBS) --target settings_file_fuzzer
	@mkdir -p $(BUILD)-fuzz/corpus
	@$(BUILD)-fuzz/fuzz/settings_file_fuzzer -max_total_time=$(FUZZ_SECONDS) -max_len=65536 \
	  -print_final_stats=1 -artifact_prefix=$(BUILD)-fuzz/ $(BUILD)-fuzz/corpus fuzz/corpus

install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

# The package lands in $(BUILD)/, named poterima_<version>_<arch>.deb.
deb: build
	@cd $(BUILD) && cpack -G DEB

bench:
	@scripts/install-deps --bench
	@cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DPOTERIMA_BUILD_TESTS=OFF -DPOTERIMA_BUILD_BENCH=ON -DPOTERIMA_WARNINGS_AS_ERRORS=OFF >/dev/null
	@cmake --build $(BUILD)-bench -j $(JOBS)
	@for b in $(BUILD)-bench/bench/bench_*; do [ -x "$$b" ] && "$$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done

# Windows, cross-built with mingw-w64 over a Qt built once per machine (scripts/build-qt-windows
# keeps it in ~/.cache/poterima), with SQLite compiled from its amalgamation, made once per
# machine from Debian's source (scripts/build-sqlite-source, in the same cache).
WIN_BUILD ?= build-win
WIN_QT    = $(shell scripts/build-qt-windows --prefix)
WIN_CMAKE = $(WIN_BUILD)/project

windows-qt:
	@scripts/install-deps
	@scripts/install-deps --windows
	@JOBS=$(JOBS) scripts/build-qt-windows $(WIN_BUILD)/qt >/dev/null
	@scripts/build-sqlite-source $(WIN_BUILD)/sqlite >/dev/null

# A build folder made over another Qt prefix (the script that builds Qt changed) starts afresh.
windows-configure: windows-qt
	@grep -qs "^Qt6_DIR:PATH=$(WIN_QT)/" $(WIN_CMAKE)/CMakeCache.txt || rm -f $(WIN_CMAKE)/CMakeCache.txt
	@cmake -S . -B $(WIN_CMAKE) -G Ninja -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/toolchain-mingw64.cmake \
	  -DCMAKE_PREFIX_PATH=$(WIN_QT) -DQT_HOST_PATH=$$(qmake6 -query QT_HOST_PREFIX) \
	  -DQT_HOST_PATH_CMAKE_DIR=$$(qmake6 -query QT_HOST_LIBS)/cmake \
	  -DPOTERIMA_SQLITE_SOURCE_DIR=$$(scripts/build-sqlite-source --prefix) $(WERROR) >/dev/null

windows-build: windows-configure
	@cmake --build $(WIN_CMAKE) -j $(JOBS) --target poterima

windows: windows-build
	@scripts/make-windows-portable $(WIN_CMAKE) $(WIN_QT) $(WIN_BUILD)

windows-installer: windows
	@scripts/make-windows-installer $(WIN_CMAKE) $(WIN_BUILD)

# The pictures of docs/ taken under wine (scripts/screenshot-windows).
screenshot-windows: windows
	@scripts/screenshot-windows

# A test whose wine process fails to start (seen once: no output, 0.02 s, passing when run again)
# is run up to twice more; a test that fails in its own code fails every time.
test-windows: windows-installer
	@cmake --build $(WIN_CMAKE) -j $(JOBS)
	@cd $(WIN_CMAKE) && ctest --output-on-failure --timeout 300 -j $(JOBS) --repeat until-pass:3
	@scripts/test-windows-program $(WIN_CMAKE) $(WIN_BUILD)

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	@rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-check $(BUILD)-fuzz $(BUILD)-release $(BUILD)-clang \
	  $(BUILD)-v3 $(WIN_BUILD)
