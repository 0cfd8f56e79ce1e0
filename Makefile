# Vantrel: top-level driver. `make run` and `make test` do all set-up on a fresh machine.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= 2

.PHONY: all deps configure build run test bench corpus package install clean

all: build

deps:
	@bash scripts/deps.sh

$(BUILD_DIR)/CMakeCache.txt:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

configure: $(BUILD_DIR)/CMakeCache.txt

build: configure
	cmake --build $(BUILD_DIR) -j$(JOBS)

run: deps build
	./$(BUILD_DIR)/vantrel

test: deps build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS) --timeout 600

# The benchmark corpus (real photos from Debian's wallpaper package, 1,000 small ones)
# in $(BUILD_DIR)/bench-corpus; bench/compare makes it too when it is missing.
corpus: deps
	bash bench/make_corpus $(BUILD_DIR)/bench-corpus

bench: deps build corpus
	bash bench/compare $(BUILD_DIR)/bench-corpus

# A Debian package of the install tree: $(BUILD_DIR)/vantrel_<version>_<arch>.deb.
package: deps build
	cd $(BUILD_DIR) && cpack -G DEB

# Installs into PREFIX (default /usr/local; DESTDIR is honoured).
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD_DIR)

# Fuzzing: a clang build with the sanitizers in build-fuzz, then the read fuzzer for
# FUZZ_SECONDS over the seed corpus (fuzz/seeds) and what earlier runs found
# (build-fuzz/corpus). Faults land in build-fuzz/findings; add each to fuzz/regressions,
# which make test replays.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 600
.PHONY: fuzz
fuzz:
	test -f $(FUZZ_DIR)/CMakeCache.txt || CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTREL_FUZZ=ON
	cmake --build $(FUZZ_DIR) -j$(JOBS) --target read_fuzzer
	mkdir -p $(FUZZ_DIR)/corpus $(FUZZ_DIR)/findings
	ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1 QT_QPA_PLATFORM=offscreen \
		$(FUZZ_DIR)/read_fuzzer -max_total_time=$(FUZZ_SECONDS) -timeout=20 -rss_limit_mb=3072 \
		-malloc_limit_mb=1536 -print_final_stats=1 \
		-artifact_prefix=$(FUZZ_DIR)/findings/ $(FUZZ_DIR)/corpus fuzz/seeds
