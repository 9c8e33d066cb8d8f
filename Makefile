# Entry points. `make test` and `make run` do all set-up on a fresh machine.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=
# make run DEMO=name: runs the demo demos/<name>.script (see README.md, "Demos").
DEMO       ?=
# The art tool runs on Debian's python3, which has the Pillow install-deps installs.
ART_PYTHON ?= /usr/bin/python3
# make fuzz: each target runs FUZZ_SECONDS, FUZZ_JOBS at a time; FUZZ_TARGETS
# names some of them (default: every target). See scripts/run-fuzz.
FUZZ_SECONDS ?= 10
FUZZ_JOBS    ?= 1
FUZZ_TARGETS ?=

# The compiler cache keys files by their path inside the checkout, so every
# checkout of the project below one folder shares its entries.
export CCACHE_BASEDIR  ?= $(abspath $(CURDIR)/..)
export CCACHE_NOHASHDIR ?= 1

.PHONY: all deps configure build build-asan test test-asan run bench fuzz format art clean

all: build

deps:
	@./scripts/install-deps

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

build-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELKORA_SANITIZE=ON -DVELKORA_BENCH=OFF $(CMAKE_ARGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)

test-asan: build-asan
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

run: build
	DEMO='$(DEMO)' ./scripts/run-demo $(BUILD)

bench: build
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true; done
	@./bench/memory $(BUILD)
	@./bench/startup $(BUILD)
	@./bench/frames $(BUILD)

fuzz: deps
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELKORA_FUZZ=ON -DVELKORA_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	./scripts/run-fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_JOBS) $(FUZZ_TARGETS)

# Draws every picture of assets/sprites again (tools/art); ART_ONLY='avatar_*' draws some.
art: deps
	$(ART_PYTHON) tools/art/make_art.py $(if $(ART_ONLY),--only '$(ART_ONLY)')
	$(ART_PYTHON) tools/art/make_art.py --check

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
