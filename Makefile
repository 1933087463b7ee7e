# The two commands a person needs: `make run` and `make test`. Each installs what is
# missing from Debian, configures and builds first.
BUILD      ?= build
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
# The X11 host: XCB with its shared-memory, X-Resource, RandR, RENDER and XKB extensions, and
# xkbcommon for the keyboard. Xlib only for the desktop suite's own tools.
BUILD_PKGS  = cmake g++ make lld pkg-config libfreetype-dev libfontconfig-dev \
              libpng-dev libxcb1-dev libxcb-shm0-dev libxcb-res0-dev libxcb-randr0-dev \
              libxcb-render0-dev libxcb-xkb-dev libxkbcommon-dev libxkbcommon-x11-dev \
              libx11-dev libgtest-dev \
              libbenchmark-dev fonts-liberation fonts-dejavu-core libgdk-pixbuf-2.0-0 librsvg2-common
# dbus-x11: the bus autolauncher a plain X session has, so the desktop suite sees that the
# dashboard starts no bus.
DESK_PKGS   = xvfb xauth openbox xdotool x11-utils imagemagick dex xclip dbus-x11 xsettingsd python3
# Keyboard layouts (setxkbmap); monitors (xrandr, in x11-xserver-utils below).
DESK_PKGS  += x11-xkb-utils
# The desktop suite's other window managers, and the X cursor read back by its probe.
DESK_PKGS  += icewm i3-wm
# xrdb, for the dense screen's Xft.dpi, and xrandr.
DESK_PKGS  += x11-xserver-utils
BUILD_PKGS += libxfixes-dev
SNAPSHOT   ?= $(BUILD)/trelvio-snapshot.png
# The native Windows program, cross-built with mingw-w64 and tested under Wine.
WIN_BUILD  ?= build-windows
WIN_PKGS    = g++-mingw-w64-x86-64-posix libz-mingw-w64-dev googletest cmake make
WINE_PKGS   = wine wine64 xvfb xauth openbox xdotool x11-utils imagemagick
# What is installed and packaged: optimised, hardened and stripped, in a build of its own.
RELEASE    ?= build-release
PACK_PKGS   = dpkg-dev file lintian appstream desktop-file-utils
MAKEFLAGS  += --no-print-directory
# What the goals on the command line need beyond the build's packages: `deps` asks for all
# of it at once, so where nothing can be installed one message names every missing package.
# xdpyinfo (x11-utils) tells `make run` whether the display it was given is there.
GOAL_PKGS_run           = x11-utils
GOAL_PKGS_test          = $(DESK_PKGS) locales
GOAL_PKGS_windows       = $(WIN_PKGS)
GOAL_PKGS_test-windows  = $(WIN_PKGS) $(WINE_PKGS)
GOAL_PKGS_fuzz          = $(FUZZ_PKGS)
GOAL_PKGS_package       = $(PACK_PKGS)

.PHONY: all deps desktop-deps test-locales configure build run test test-unit bench bench-idle \
        release install uninstall screenshot package fuzz clean windows test-windows

all: build

deps:
	@tools/install-deps.sh $(sort $(BUILD_PKGS) $(foreach g,$(MAKECMDGOALS),$(GOAL_PKGS_$(g))))

desktop-deps:
	@tools/install-deps.sh $(DESK_PKGS)

# The clock is tested under a German locale too: Debian's locale data, and de_DE.UTF-8
# made from it where this machine lets us.
test-locales:
	@tools/install-deps.sh locales
	@tools/make-locale.sh de_DE.UTF-8

# The developers' build: warnings are errors here (and in CI), never in a plain cmake build.
configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRELVIO_WERROR=ON >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only the dashboard, quietly: the compiler's messages are kept in $(BUILD)/run-build.log and
# shown when the build fails. Where it finds no X server (DISPLAY unset, or naming none that
# answers) it says so in a line and ends: then the snapshot instead.
run: configure
	@echo "Building the dashboard in $(BUILD) (log: $(BUILD)/run-build.log)"
	@cmake --build $(BUILD) -j $(JOBS) --target trelvio >$(BUILD)/run-build.log 2>&1 || \
	  { tail -n 40 $(BUILD)/run-build.log; echo "The build failed: see $(BUILD)/run-build.log"; exit 1; }
	@$(BUILD)/trelvio || { status=$$?; \
	  if [ -n "$${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then exit $$status; fi; \
	  echo "Without one, a snapshot of the dashboard goes to $(SNAPSHOT)"; \
	  $(BUILD)/trelvio --snapshot $(SNAPSHOT); }

test: build desktop-deps test-locales
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@tests/desktop/run.sh $(BUILD)

test-unit: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The benchmarks' figures, then the instructions of an idle tick against the floor's
# (callgrind, about five minutes; IDLE_TICKS, 60 by default, seconds of ticks each).
bench: build
	@for b in $(BUILD)/bench/*_bench; do [ -x "$$b" ] && "$$b"; done; true
	@bench/idle_instructions.sh $(BUILD) $${IDLE_TICKS:-60}

# Idle cost against the floor, xclock, conky, gkrellm and xosview on a private Xvfb (about 8 minutes).
bench-idle: build
	@bench/idle_cost.sh $(BUILD) $${SECONDS_PER_PROGRAM:-60}

release: deps
	@cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release -DTRELVIO_TESTS=OFF -DTRELVIO_BENCH=OFF >/dev/null
	@echo "Building the release in $(RELEASE) (log: $(RELEASE)/release-build.log)"
	@cmake --build $(RELEASE) -j $(JOBS) >$(RELEASE)/release-build.log 2>&1 || \
	  { tail -n 40 $(RELEASE)/release-build.log; echo "The build failed: see $(RELEASE)/release-build.log"; exit 1; }

PREFIX ?= /usr/local
install: release
	@cmake --install $(RELEASE) --prefix $(PREFIX) --strip

# Removes what `make install PREFIX=...` put there, and the folders it made that are left empty.
uninstall: release
	@tools/uninstall.sh $(RELEASE) $(PREFIX)

# The picture the AppStream metadata shows, to publish at the address it names.
SCREENSHOT ?= $(RELEASE)/screenshots/trelvio-3.10.png
screenshot: release
	@mkdir -p $(dir $(SCREENSHOT))
	@$(RELEASE)/trelvio --snapshot $(SCREENSHOT)

# Every parser of outside input under libFuzzer with AddressSanitizer and UBSan, each for
# FUZZ_SECONDS; fails on any finding.
FUZZ       ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_PKGS   = clang libclang-rt-dev
fuzz: deps
	@tools/install-deps.sh $(FUZZ_PKGS)
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRELVIO_FUZZ=ON \
	  -DTRELVIO_TESTS=OFF -DTRELVIO_BENCH=OFF >/dev/null
	@echo "Building the fuzz targets in $(FUZZ) (log: $(FUZZ)/fuzz-build.log)"
	@cmake --build $(FUZZ) -j $(JOBS) --target fuzz_targets >$(FUZZ)/fuzz-build.log 2>&1 || \
	  { tail -n 40 $(FUZZ)/fuzz-build.log; echo "The build failed: see $(FUZZ)/fuzz-build.log"; exit 1; }
	@tools/run-fuzz.sh $(FUZZ) $(FUZZ_SECONDS) $(JOBS)

# The Debian package, checked as a distribution would check it.
package: screenshot
	@tools/install-deps.sh $(PACK_PKGS)
	@rm -f $(RELEASE)/*.deb
	@cd $(RELEASE) && cpack -G DEB >cpack.log 2>&1 || { cat cpack.log; exit 1; }
	@tools/check-package.sh $(RELEASE)/*.deb $(SCREENSHOT)

# The build runs the resource compiler of the Linux build, so that one comes first.
windows: configure
	@tools/install-deps.sh $(WIN_PKGS)
	@cmake --build $(BUILD) --target rescomp -j $(JOBS)
	@cmake -S . -B $(WIN_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DTRELVIO_WERROR=ON \
	  -DTRELVIO_RESCOMP=$(abspath $(BUILD))/resources/rescomp >/dev/null
	@cmake --build $(WIN_BUILD) -j $(JOBS)
	@echo "Windows program: $(WIN_BUILD)/trelvio.exe"

# The unit and headless suites under Wine, then the desktop check of trelvio.exe.
test-windows: windows
	@tools/install-deps.sh $(WINE_PKGS)
	@cmake --build $(BUILD) --target xdnd_drop -j $(JOBS)
	@JOBS=$(JOBS) XDND_DROP=$(abspath $(BUILD))/tests/desktop/xdnd_drop tests/windows/run.sh $(WIN_BUILD)

clean:
	rm -rf $(BUILD) $(RELEASE) build-asan build-fuzz $(WIN_BUILD)
