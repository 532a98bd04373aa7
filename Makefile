# Thin layer over the CMake presets; the same commands a person types by hand.
.PHONY: all deps build run test test-asan test-fuzz release package clean format

all: build

deps:
	@tools/install-deps

build: deps
	cmake --preset dev
	cmake --build --preset dev

run: build
	@tools/run-game build/dev/velmora

test: build
	ctest --preset dev
	$(MAKE) test-fuzz
	$(MAKE) test-asan

test-asan: deps
	cmake --preset asan
	cmake --build --preset asan
	ctest --preset asan -LE e2e

# Short runs of the fuzzers (clang, libFuzzer) of the settings file and of the position
# reader, with a fixed seed, the same on every machine; longer runs that explore afresh:
# tools/fuzz profile 600, tools/fuzz position 600
test-fuzz: deps
	tools/fuzz profile 15 1
	tools/fuzz position 15 1

release: deps
	cmake --preset release
	cmake --build --preset release

# The Debian source and binary packages, built from a clean copy of the tree.
package: deps
	tools/build-deb . build/package

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
