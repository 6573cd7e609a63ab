# The README's commands. Each installs what the build needs first, then
# configures and builds through the CMake presets.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_BUILD = cmake --build --preset $(1) -j $(JOBS)

.PHONY: all deps build programs run install uninstall deb test asan-test bench bench-desktop fuzz resources windows clean

all: build

deps:
	@tools/install-deps.sh build test

build: deps
	@cmake --preset default >/dev/null
	@$(call CMAKE_BUILD,default)

# The saver full screen on the desktop; without a display (no DISPLAY or
# WAYLAND_DISPLAY) a minute and a half of it on the headless screen, with
# pictures in build/run whose paths are printed. Only the programs are
# built, with only the packages the build needs: the tests and benchmarks
# and their packages wait for make test (or make build).
run: programs
	@mkdir -p build/run
	@LUMATERRA_PICTURES=build/run build/release/platform/main/lumsave /s

# The installed programs alone (lumsave, lumsnap, lumaterra), in
# build/release as make build makes them.
programs:
	@tools/install-deps.sh build
	@cmake --preset programs >/dev/null
	@$(call CMAKE_BUILD,programs)

# The installed programs alone (no tests, no benchmarks) from the release
# build, and cmake --install of them: lumsave and lumsnap in $(PREFIX)/bin,
# the xscreensaver hack lumaterra in $(PREFIX)/libexec/xscreensaver and its
# settings file in $(PREFIX)/share/xscreensaver/config, the manual pages,
# the README and the licence. DESTDIR stages an installation for packaging.
# make uninstall removes the files that the last make install wrote, as its
# manifest lists them.
PREFIX ?= /usr/local
# The manifest is made from what cmake --install reports, DESTDIR included:
# its own install_manifest.txt is rewritten by every installation from the
# build, the tests' into places of their own too.
MANIFEST = build/installed-files.txt
install: programs
	@DESTDIR="$(DESTDIR)" cmake --install build/release --prefix "$(PREFIX)" > $(MANIFEST).log; \
	  code=$$?; cat $(MANIFEST).log; exit $$code
	@sed -n 's/^-- \(Installing\|Up-to-date\): //p' $(MANIFEST).log > $(MANIFEST) && rm -f $(MANIFEST).log

uninstall:
	@[ -f $(MANIFEST) ] || { echo "uninstall: nothing was installed from this tree ($(MANIFEST) is missing)" >&2; exit 1; }
	@while IFS= read -r f || [ -n "$$f" ]; do \
	  if [ -e "$$f" ] || [ -L "$$f" ]; then rm -f "$$f" && echo "-- Removed: $$f"; fi; \
	done < $(MANIFEST)
	@for d in $$(sed -n 's|/share/doc/lumaterra/.*|/share/doc/lumaterra|p' $(MANIFEST) | sort -u); do \
	  rmdir "$$d" 2>/dev/null || true; \
	done
	@rm -f $(MANIFEST)

# lumaterra_<version>_amd64.deb in build/deb, built by dpkg-buildpackage
# from a copy of the sources, then checked: its contents, lintian, and the
# programs run from the unpacked package. Debian's own tools rather than
# CPack's DEB generator: debhelper gives the package what Debian's policy
# asks and lintian checks (dependencies from the libraries' shlibs, the
# copyright file and compressed changelog and manual pages, md5sums,
# hardened and stripped programs).
deb:
	@tools/install-deps.sh build package
	@JOBS=$(JOBS) tools/make-deb.sh

# Both say in their last line which tests were skipped and why; with CI=true
# a skipped test fails them (tools/run-tests.sh).
test: build
	@tools/run-tests.sh default -j $(JOBS)

# Every test but the Wine cases, which the asan preset leaves out: they run
# LUMSAVE.SCR, the same uninstrumented Windows build as in make test, so a
# second run finds nothing the first did not.
asan-test: deps
	@cmake --preset asan >/dev/null
	@$(call CMAKE_BUILD,asan)
	@tools/run-tests.sh asan -j $(JOBS)

bench: build
	@$(call CMAKE_BUILD,default) --target benchmarks
	@for b in build/release/bench/bench_*; do [ -x "$$b" ] && echo "== $$b" && "$$b"; done

# The whole saver at 1920 by 1080 under Xvfb and under weston (headless):
# CPU time and wakeups per minute, peak memory and the display server's CPU
# over BENCH_SECONDS of steady state on each.
BENCH_SECONDS ?= 300
bench-desktop: build
	@$(call CMAKE_BUILD,default) --target one_put_a_second
	@LUM_BENCH_FLOOR=build/release/bench/one_put_a_second bench/desktop_cost.sh build/release/platform/main/lumsave $(BENCH_SECONDS)

FUZZ_SECONDS ?= 20
fuzz:
	@tools/install-deps.sh build fuzz
	@cmake --preset fuzz >/dev/null
	@$(call CMAKE_BUILD,fuzz)
	@mkdir -p build/fuzz/corpus
	@# Each target starts from the inputs kept in tests/fuzz/corpus (the
	@# inputs that once found a fault among them). A crash fails the run, and
	@# so does any sanitizer's report: built not to recover, undefined
	@# behaviour ends the target as a crash does, and a report in the log
	@# that did not end it fails the run all the same.
	@for f in build/fuzz/tests/fuzz/fuzz_*; do \
	  [ -x "$$f" ] || continue; \
	  name=$$(basename $$f); mkdir -p build/fuzz/corpus/$$name; \
	  seeds=tests/fuzz/corpus/$$name; [ -d "$$seeds" ] || seeds=; \
	  echo "== $$name ($(FUZZ_SECONDS) s)"; \
	  "$$f" -max_total_time=$(FUZZ_SECONDS) -print_final_stats=0 -artifact_prefix=build/fuzz/ \
	    build/fuzz/corpus/$$name $$seeds > build/fuzz/$$name.log 2>&1; status=$$?; \
	  tail -n 3 build/fuzz/$$name.log; \
	  if [ $$status -eq 0 ] && grep -qE 'runtime error:|ERROR: [A-Za-z]+Sanitizer' build/fuzz/$$name.log; then status=1; fi; \
	  if [ $$status -ne 0 ]; then echo "$$name failed: see build/fuzz/$$name.log"; exit 1; fi; \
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
