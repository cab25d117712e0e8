# Velorin: `make run` starts the program, `make test` runs every test.
# Both install what is missing (scripts/install-deps), configure and build first.

JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: all deps build run test test-sanitize bench clean

all: build

deps:
	@bash scripts/install-deps

build: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

run: build
	./build/src/velorin $(ARGS)

test: build
	ctest --preset release -j $(JOBS)
	@$(MAKE) --no-print-directory test-sanitize

# The core tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize -j $(JOBS)
	ctest --preset sanitize -j $(JOBS)

bench: build
	cmake --build --preset release --target velorin_bench -j $(JOBS)
	./build/bench/velorin_bench $(ARGS)

clean:
	rm -rf build build-sanitize
