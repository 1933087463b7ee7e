# The two commands a person needs: `make run` and `make test`. Each installs what is
# missing from Debian, configures and builds first.
BUILD      ?= build
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
BUILD_PKGS  = cmake g++ make pkg-config libsdl2-dev libfreetype-dev libfontconfig-dev \
              libpng-dev libx11-dev libgtest-dev libbenchmark-dev fonts-liberation fonts-dejavu-core
DESK_PKGS   = xvfb xauth openbox xdotool x11-utils imagemagick dex
SNAPSHOT   ?= $(BUILD)/trelvio-snapshot.png

.PHONY: all deps desktop-deps test-locales configure build run test test-unit bench bench-idle install package clean

all: build

deps:
	@tools/install-deps.sh $(BUILD_PKGS)

desktop-deps:
	@tools/install-deps.sh $(DESK_PKGS)

# The clock is tested under a German locale too: Debian's locale data, and de_DE.UTF-8
# made from it where this machine lets us.
test-locales:
	@tools/install-deps.sh locales
	@tools/make-locale.sh de_DE.UTF-8

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -n "$${DISPLAY:-}" ]; then \
	  $(BUILD)/trelvio; \
	else \
	  echo "trelvio: needs an X server (under Wayland, XWayland): DISPLAY is not set"; \
	  echo "Without one, a snapshot of the dashboard goes to $(SNAPSHOT)"; \
	  $(BUILD)/trelvio --snapshot $(SNAPSHOT); \
	fi

test: build desktop-deps test-locales
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@if [ -x tests/desktop/run.sh ]; then tests/desktop/run.sh $(BUILD); fi

test-unit: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/*_bench; do [ -x "$$b" ] && "$$b"; done; true

# Idle cost against xclock, conky, gkrellm and xosview on a private Xvfb (about 6 minutes).
bench-idle: build
	@bench/idle_cost.sh $(BUILD) $${SECONDS_PER_PROGRAM:-60}

PREFIX ?= /usr/local
install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

package: build
	@tools/install-deps.sh dpkg-dev file
	@cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) build-asan
