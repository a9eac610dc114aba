# make run: install what is missing, build, start the program.
# make test: install what is missing, build, run every test.
# make bench: build and run the benchmarks.
# make install PREFIX=DIR: build, install into DIR (default /usr/local); DESTDIR=DIR stages it.
# make package: build, make the Debian package in build/.
# SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer into build-sanitize/.

ifeq ($(SANITIZE),1)
BUILD := build-sanitize
CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPIRALA_SANITIZE=ON
export LSAN_OPTIONS := suppressions=$(CURDIR)/scripts/lsan.supp
export UBSAN_OPTIONS := print_stacktrace=1
else
BUILD := build
CMAKE_FLAGS := -DCMAKE_BUILD_TYPE=Release
endif

PREFIX ?= /usr/local

.PHONY: deps configure build run test bench install package format clean

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD)

run: build
	$(BUILD)/bin/spirala

test: build
	ctest --test-dir $(BUILD) --output-on-failure

bench: configure
	@cmake --build $(BUILD) --target benchmarks
	@bench/run $(BUILD)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

package: build
	@cmake --build $(BUILD) --target package

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build build-sanitize
