# The two commands of the README. Both install missing Debian packages first.
#   make run   build and start Vellora
#   make test  check the sources' format, then build and run every test: normal, sanitizers,
#              fuzzing, benchmarks

JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 8

.PHONY: run test setup build build-asan build-fuzz test-format test-unit test-asan test-fuzz test-bench clean

setup:
	@scripts/setup.sh

build: setup
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS)

run: build
	@scripts/run-game.sh build/default

build-asan: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)

build-fuzz: setup
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)

test-unit: build
	@ctest --preset default -j $(JOBS)

test-asan: build-asan
	@ctest --preset asan -j $(JOBS)

test-fuzz: build-fuzz
	@scripts/run-fuzz.sh build/fuzz $(FUZZ_SECONDS)

test-bench: build
	@scripts/run-bench.sh build/default

test-format: setup
	@scripts/check-format.sh .

test: test-format test-unit test-asan test-fuzz test-bench
	@echo "All tests passed."

clean:
	rm -rf build
