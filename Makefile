# The README's commands. Each installs what the build needs first, then
# configures and builds through the CMake presets.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_BUILD = cmake --build --preset $(1) -j $(JOBS)

.PHONY: all deps build run test asan-test bench fuzz resources windows clean

all: build

deps:
	@tools/install-deps.sh build

build: deps
	@cmake --preset default >/dev/null
	@$(call CMAKE_BUILD,default)

run: build
	@build/release/tools/lumnow/lumnow

test: build
	@ctest --preset default -j $(JOBS)

asan-test: deps
	@cmake --preset asan >/dev/null
	@$(call CMAKE_BUILD,asan)
	@ctest --preset asan -j $(JOBS)

bench: build
	@$(call CMAKE_BUILD,default) --target benchmarks
	@for b in build/release/bench/bench_*; do [ -x "$$b" ] && echo "== $$b" && "$$b"; done

FUZZ_SECONDS ?= 20
fuzz:
	@tools/install-deps.sh build fuzz
	@cmake --preset fuzz >/dev/null
	@$(call CMAKE_BUILD,fuzz)
	@mkdir -p build/fuzz/corpus
	@for f in build/fuzz/tests/fuzz/fuzz_*; do \
	  [ -x "$$f" ] || continue; \
	  name=$$(basename $$f); mkdir -p build/fuzz/corpus/$$name; \
	  echo "== $$name ($(FUZZ_SECONDS) s)"; \
	  "$$f" -max_total_time=$(FUZZ_SECONDS) -print_final_stats=0 build/fuzz/corpus/$$name 2>&1 | tail -n 3 || exit 1; \
	done

resources:
	@tools/make-resources.sh

# LUMSAVE.SCR for 64-bit Windows, at build/windows/LUMSAVE.SCR.
windows:
	@tools/install-deps.sh windows
	@cmake --preset windows >/dev/null
	@$(call CMAKE_BUILD,windows)

clean:
	rm -rf build
