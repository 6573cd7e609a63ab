# The README's commands. Each installs what the build needs first, then
# configures and builds through the CMake presets.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_BUILD = cmake --build --preset $(1) -j $(JOBS)

.PHONY: all deps build run install uninstall test asan-test bench bench-desktop fuzz resources windows clean

all: build

deps:
	@tools/install-deps.sh build

build: deps
	@cmake --preset default >/dev/null
	@$(call CMAKE_BUILD,default)

# The saver full screen on the desktop; without a display (no DISPLAY or
# WAYLAND_DISPLAY) a minute and a half of it on the headless screen, with
# pictures in build/run whose paths are printed.
run: build
	@mkdir -p build/run
	@LUMATERRA_PICTURES=build/run build/release/platform/main/lumsave /s

# lumsave, lumsnap and the xscreensaver hack in $(PREFIX)/bin, the hack's
# settings file where xscreensaver's dialog looks for it.
PREFIX ?= /usr/local
XSCREENSAVER_CONFIG_DIR ?= $(PREFIX)/share/xscreensaver/config
INSTALLED_PROGRAMS = lumsave lumsnap lumaterra-xscreensaver
install: build
	@install -d $(DESTDIR)$(PREFIX)/bin $(DESTDIR)$(XSCREENSAVER_CONFIG_DIR)
	@install -m 755 build/release/platform/main/lumsave build/release/tools/lumsnap/lumsnap \
	  build/release/platform/main/lumaterra-xscreensaver $(DESTDIR)$(PREFIX)/bin/
	@install -m 644 platform/main/lumaterra.xml $(DESTDIR)$(XSCREENSAVER_CONFIG_DIR)/lumaterra.xml
	@echo "installed $(INSTALLED_PROGRAMS) in $(DESTDIR)$(PREFIX)/bin and lumaterra.xml in $(DESTDIR)$(XSCREENSAVER_CONFIG_DIR)"

uninstall:
	@for p in $(INSTALLED_PROGRAMS); do rm -f $(DESTDIR)$(PREFIX)/bin/$$p; done
	@rm -f $(DESTDIR)$(XSCREENSAVER_CONFIG_DIR)/lumaterra.xml
	@echo "removed $(INSTALLED_PROGRAMS) from $(DESTDIR)$(PREFIX)/bin and lumaterra.xml from $(DESTDIR)$(XSCREENSAVER_CONFIG_DIR)"

test: build
	@ctest --preset default -j $(JOBS)

asan-test: deps
	@cmake --preset asan >/dev/null
	@$(call CMAKE_BUILD,asan)
	@ctest --preset asan -j $(JOBS)

bench: build
	@$(call CMAKE_BUILD,default) --target benchmarks
	@for b in build/release/bench/bench_*; do [ -x "$$b" ] && echo "== $$b" && "$$b"; done

# The whole saver under Xvfb at 1920 by 1080: CPU time per minute and peak
# memory over BENCH_SECONDS of steady state.
BENCH_SECONDS ?= 300
bench-desktop: build
	@bench/desktop_cost.sh build/release/platform/main/lumsave $(BENCH_SECONDS)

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
