# The two commands of a newcomer: `make play` and `make test`. Both first install the Debian packages
# that are missing; `make bench` prints the whole-process figures; `make assets`
# redraws the pictures and writes the music and sound files anew; `make fixtures` rewrites the
# recorded games' dumps and the reference pictures after a change that was meant to alter them.
PACKAGES := cmake g++ make pkg-config git clang-format \
	libsdl2-dev libpng-dev libfreetype-dev libfontconfig-dev libx11-dev \
	libsdl2-mixer-dev libasound2-dev timgm6mb-soundfont \
	fonts-liberation fonts-urw-base35 xdg-utils \
	libgtest-dev libbenchmark-dev xvfb xauth xdotool python3-pil clang-tidy

JOBS ?= $(shell nproc)

.PHONY: play test bench setup release assets format fixtures

play: release
	cd build/release/game && ./brixelle

test: setup
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRX_SANITIZE=ON
	cmake --build build/test -j $(JOBS)
	ctest --test-dir build/test --output-on-failure -j $(JOBS)

bench: release
	bench/startup.sh build/release

release: setup
	cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DBRX_TESTS=OFF
	cmake --build build/release -j $(JOBS)

setup:
	@tools/install_packages.sh $(PACKAGES)

assets: setup
	tools/make_assets.sh

fixtures: setup
	cmake -S . -B build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRX_SANITIZE=ON
	cmake --build build/test -j $(JOBS) --target brx_tests
	BRX_UPDATE_FIXTURES=1 build/test/tests/brx_tests --gtest_filter='RecordedGame*:ReferencePicture*'
	git status --short -- tests/recorded_games tests/reference_pictures

format:
	git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | xargs clang-format -i
