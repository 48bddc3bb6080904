# The two commands a person needs: `make run` and `make test`. Everything else is for CI.
BUILD_DIR ?= build
SAN_DIR   ?= build-sanitize
FUZZ_DIR  ?= build-fuzz
JOBS      ?= $(shell nproc)
CMAKE_FLAGS ?= -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

PREFIX    ?= /usr/local

.PHONY: setup build run test test-sanitize fuzz-smoke format-check bench clean install uninstall package

setup:
	@bash tools/setup.sh

build: setup
	cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j $(JOBS)

# The engine and storage demo, then the app: in a window when there is a display, otherwise
# headless, playing the demo script (two cards made from start to finish, a team of both, then
# a whole Classic draft with a fixed seed, kept) and writing a screenshot.
DEMO_DATA  ?= $(BUILD_DIR)/demo-data
DEMO_SERVICES ?= $(BUILD_DIR)/demo-services
DEMO_PHOTO ?= /usr/lib/python3/dist-packages/skimage/data/astronaut.png
DEMO_LOG   ?= $(BUILD_DIR)/tollavex-run.log
DEMO_SEED  ?= 7
run: build
	$(BUILD_DIR)/app/tollavex-demo --card $(BUILD_DIR)/tollavex-demo-card.png
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then $(BUILD_DIR)/app/tollavex; \
	else rm -rf $(DEMO_DATA) $(DEMO_SERVICES) && \
	  { $(BUILD_DIR)/app/tollavex --headless --fixed-dt 0.0166667 --seed $(DEMO_SEED) --data-dir $(DEMO_DATA) \
	    --services-dir $(DEMO_SERVICES) --gallery-pick $(DEMO_PHOTO) --script app/desktop/scripts/demo.json \
	    --screenshot $(BUILD_DIR)/tollavex-run.png; echo $$? > $(DEMO_LOG).status; } 2>&1 | tee $(DEMO_LOG) && \
	  [ "$$(cat $(DEMO_LOG).status)" = 0 ] && \
	  echo "Saved record: $(DEMO_DATA)/savedData" && \
	  echo "Card pictures: $$(ls $(DEMO_DATA)/CustomizedCards/*.png | tr '\n' ' ')" && \
	  echo "Player photo: $$(ls $(DEMO_DATA)/PlayerImages/*.png)" && \
	  echo "Team pictures: $$(ls $(DEMO_DATA)/CustomizedTeams/*.png | tr '\n' ' ')" && \
	  echo "$$(grep -o 'Draft kept: .*' $(DEMO_LOG))" && \
	  echo "Screenshot of the Draft tab with the kept draft: $(BUILD_DIR)/tollavex-run.png" && \
	  $(BUILD_DIR)/app/tollavex-admin services show --services-dir $(DEMO_SERVICES); fi

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

test-sanitize: setup
	cmake -S . -B $(SAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOLLAVEX_SANITIZE=ON -DTOLLAVEX_BENCH=OFF
	cmake --build $(SAN_DIR) -j $(JOBS)
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp ctest --test-dir $(SAN_DIR) --output-on-failure -j $(JOBS)

fuzz-smoke: setup
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOLLAVEX_FUZZ=ON -DTOLLAVEX_BENCH=OFF -DTOLLAVEX_TESTS=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	bash tools/run_fuzzers.sh $(FUZZ_DIR)

# Every tracked C++ file as the project's .clang-format writes it.
format-check: setup
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

# The app for every user of this machine under PREFIX (DESTDIR is put in front when given), its
# programs stripped; build/install_manifest.txt records every file for `make uninstall`.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix $(PREFIX) --strip

uninstall:
	DESTDIR="$(DESTDIR)" bash tools/uninstall.sh $(BUILD_DIR)/install_manifest.txt

# The Debian package $(BUILD_DIR)/tollavex_<version>_<arch>.deb, for `apt-get install ./…deb`.
package: build
	cd $(BUILD_DIR) && cpack
	@ls $(BUILD_DIR)/tollavex_*.deb

bench: build
	bash tools/run_benchmarks.sh $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR) $(SAN_DIR) $(FUZZ_DIR)
