# Velorin: `make run` starts the program, `make test` runs every test.
# Both install what is missing (scripts/install-deps), configure and build first.

JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: all deps build run test test-sanitize bench package clean

all: build

deps:
	@bash scripts/install-deps

build: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

# Without a display (no DISPLAY, no WAYLAND_DISPLAY) the workstation cannot show its windows:
# it saves them to velorin-screen.png instead. Commands in ARGS run either way.
run: build
ifeq ($(strip $(ARGS)),)
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "make run: no display (DISPLAY and WAYLAND_DISPLAY are unset); saving the windows to velorin-screen.png"; \
	  ./build/src/velorin --screenshot velorin-screen.png; \
	else \
	  ./build/src/velorin; \
	fi
else
	./build/src/velorin $(ARGS)
endif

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

# The Debian package velorin_<version>_amd64.deb, into this folder: `sudo apt install ./velorin_*.deb`.
package: build
	cd build && cpack -G DEB
	cp build/velorin_*_amd64.deb .

clean:
	rm -rf build build-sanitize
