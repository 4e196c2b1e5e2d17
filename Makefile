# The two commands a player or CI needs: `make run` and `make test`.
BUILD ?= build
JOBS  ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: deps configure build run test bench install levels-sheet fuzz window-check clean

deps:
	@./scripts/deps.sh

configure: deps
	@test -f $(BUILD)/build.ninja || cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/ropeworks

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

bench: build
	./$(BUILD)/ropeworks_bench

# docs/levels.png: every level drawn at its start, forty thumbnails with their numbers.
levels-sheet: build
	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./$(BUILD)/contact_sheet docs/levels.png

# The loaders under libFuzzer (clang): FUZZ_SECONDS per target, default 60.
fuzz: build
	@./scripts/fuzz.sh

# The author's tools and fullscreen driven in a real X window (Xvfb, xdotool); pictures in
# $(BUILD)/window_check/.
window-check: build
	@./scripts/deps.sh window
	BUILD=$(BUILD) ./scripts/window_check.sh

clean:
	rm -rf $(BUILD)
