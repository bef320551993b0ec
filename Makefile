# The two commands of a newcomer: `make play` and `make test`. Both first install the Debian packages
# that are missing (play only what the game needs); `make test` also builds the game as `make play`
# does, so a complaint of the release compiler cannot hide behind the test build. `make install` and
# `make uninstall` put the game under PREFIX (~/.local by default) and take it away again; `make deb`
# builds the Debian package; `make bench` prints the whole-process figures; `make assets` redraws the
# pictures and icons and writes the music and sound files anew; `make fixtures` rewrites the recorded
# games' dumps and the reference pictures after a change that was meant to alter them.
PACKAGES := cmake g++ make pkg-config git \
	libsdl2-dev libx11-dev libxcursor-dev libwayland-dev libpng-dev libjpeg62-turbo-dev libfreetype-dev \
	libfontconfig-dev libasound2-dev libvorbis-dev libfluidsynth-dev timgm6mb-soundfont \
	fonts-liberation fonts-urw-base35 xdg-utils
# Making the assets: the artwork generator's Pillow, and FluidSynth and oggenc for the music's
# renderings with the soundfont the game plays MIDI files with.
ASSET_PACKAGES := python3-pil fluidsynth vorbis-tools timgm6mb-soundfont
# Building the Debian package, and checking it and the installed files.
DEB_PACKAGES := debhelper dpkg-dev lintian desktop-file-utils appstream
# Only the test suite and the benchmarks need these: a CJK font for names in another script, the X
# and Wayland servers the end-to-end tests run the game under, a window manager to minimise it and for
# fullscreen, setxkbmap for a Russian keyboard layout, a pointer theme of several sizes and the X
# extension that reads the pointer's picture, the asset makers for the check that the assets are what
# the generators make, and clang-tidy.
TEST_PACKAGES := $(DEB_PACKAGES) clang-format libx11-dev libxdamage-dev libxfixes-dev libgtest-dev \
	libbenchmark-dev xvfb xauth xdotool x11-xkb-utils openbox adwaita-icon-theme weston \
	libweston-10-dev fonts-wqy-zenhei $(ASSET_PACKAGES) clang-tidy

JOBS ?= $(shell nproc)
PREFIX ?= $(HOME)/.local

.PHONY: play test bench setup test-setup release game assets format install uninstall deb fixtures

play: game
	cd build/release/game && ./brixelle

test: test-setup game
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRX_SANITIZE=ON
	cmake --build build/test -j $(JOBS)
	ctest --test-dir build/test --output-on-failure -j $(JOBS)

bench: release
	bench/startup.sh build/release

release: test-setup
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DBRX_TESTS=OFF -DBRX_BENCH=ON
	cmake --build build/release -j $(JOBS)

# The game alone: no benchmarks and no test backend.
game: setup
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DBRX_TESTS=OFF -DBRX_BENCH=OFF
	cmake --build build/release -j $(JOBS) --target brixelle

install: game
	cmake --install build/release --prefix $(PREFIX)

uninstall: game
	tools/uninstall.sh build/release $(PREFIX)

deb: setup
	@tools/install_packages.sh $(DEB_PACKAGES)
	tools/build_deb.sh build/deb

setup:
	@tools/install_packages.sh $(PACKAGES)

test-setup: setup
	@tools/install_packages.sh $(TEST_PACKAGES)

assets:
	@tools/install_packages.sh $(ASSET_PACKAGES)
	tools/make_assets.sh

fixtures: test-setup
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRX_SANITIZE=ON
	cmake --build build/test -j $(JOBS) --target brx_tests
	BRX_UPDATE_FIXTURES=1 build/test/tests/brx_tests --gtest_filter='RecordedGame*:ReferencePicture*'
	git status --short -- tests/recorded_games tests/reference_pictures

format:
	@tools/install_packages.sh clang-format
	git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | xargs clang-format -i
