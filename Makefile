# `make run` and `make test` do everything on a fresh Debian 12 machine: install what is
# missing, build, then run the app or every test.
JOBS ?= $(shell nproc)
RUN_BUILD := build/release
TEST_BUILD := build/test
WINDOWS_BUILD := build/windows
BENCH_BUILD := build/bench
FUZZ_BUILD := build/fuzz
ASAN_BUILD := build/asan
TSAN_BUILD := build/tsan
# Native tests under sanitizers: ASan with UBSan over the shell, command, audio and satellite-window tests;
# TSan over the threaded ones (task queues, captures, the sound server's deadlines, the cursor thread).
ASAN_TESTS := shell_tests worker_thread_tests app_tests audio_tests audio_silent_server_tests overlay_tests
TSAN_TESTS := worker_thread_tests audio_tests audio_silent_server_tests cursor_tests
# Seconds each fuzz target runs: `make fuzz` searches, `make test` replays the seeds and
# mutates briefly.
FUZZ_SECONDS ?= 30
FUZZ_TEST_SECONDS ?= 4

.PHONY: setup frontend fakes run test test-native test-frontend test-e2e bench fuzz lint format clean

# Without a real backend (MURVEL_API_BASE_URL), the front end is built against the local
# stand-ins of tests/fakes, which `make run` and the tests start on this port.
export FAKES_PORT ?= 47821
FAKES_ORIGIN := http://127.0.0.1:$(FAKES_PORT)
FRONTEND_ENV := $(if $(MURVEL_API_BASE_URL),VITE_API_BASE_URL=$(MURVEL_API_BASE_URL),\
  VITE_API_BASE_URL=$(FAKES_ORIGIN) VITE_IDENTITY_EMULATOR_URL=$(FAKES_ORIGIN) \
  VITE_FIRESTORE_EMULATOR_HOST=127.0.0.1:$(FAKES_PORT) \
  VITE_FIREBASE_API_KEY=local-stand-in VITE_FIREBASE_PROJECT_ID=murvel-local \
  VITE_ANALYTICS_HOST=$(FAKES_ORIGIN)/analytics \
  VITE_ANALYTICS_PROJECT_KEY=phc_localStandInAnalyticsProjectKey000000000000 \
  VITE_ANALYTICS_COUNT_AUTOMATED=true VITE_TEST_PAGES=true VITE_STAND_INS_HOST=127.0.0.1:$(FAKES_PORT) \
  VITE_SPEECH_TO_TEXT_URL=ws://127.0.0.1:$(FAKES_PORT)/v1/listen \
  VITE_SPEECH_TO_TEXT_KEY=5ca1ab1e5ca1ab1e5ca1ab1e5ca1ab1e5ca1ab1e \
  VITE_RECORDING_TEST_HOOK=true \
  VITE_INTEGRATION_AUTHORIZE_ORIGIN=$(FAKES_ORIGIN)/integrations-provider)

# A second `make run` or `make test` with nothing changed skips setup and the front-end build:
# stamps record when each last ran. `make setup` always runs the setup.
STAMPS := build/stamps

setup:
	@scripts/setup.sh
	@mkdir -p $(STAMPS) && touch $(STAMPS)/setup

$(STAMPS)/setup: scripts/setup.sh package-lock.json
	@scripts/setup.sh
	@mkdir -p $(@D) && touch $@

# The build's environment is an input too: a new FAKES_PORT or backend means a new build.
$(STAMPS)/frontend.env: FORCE
	@mkdir -p $(@D)
	@echo '$(FRONTEND_ENV)' | cmp -s - $@ || echo '$(FRONTEND_ENV)' > $@

ifeq ($(wildcard frontend/dist/index.html),)
$(shell rm -f $(STAMPS)/frontend)
endif
FRONTEND_INPUTS := $(shell find frontend shell/js -type f -not -path 'frontend/dist/*') \
  $(wildcard *.config.ts tsconfig*.json) package-lock.json
$(STAMPS)/frontend: $(STAMPS)/setup $(STAMPS)/frontend.env $(FRONTEND_INPUTS)
	$(FRONTEND_ENV) npm run build
	@touch $@

frontend: $(STAMPS)/frontend

.PHONY: FORCE
FORCE:

fakes:
	node tests/fakes/server.mjs --port $(FAKES_PORT)

$(RUN_BUILD)/build.ninja:
	cmake -S . -B $(RUN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMURVEL_BUILD_TESTS=OFF

# The test tree carries no debug information: a fifth less compile time, and CI reads no core
# files (configure a tree of your own for a debugger).
# The trees `make test` builds compile each target's sources in batches (unity builds): the
# shared headers are parsed once a batch, not once a file, for a third of the compile time.
# Names private to a source file (anonymous namespace, static) must differ within a target.
UNITY := -DCMAKE_UNITY_BUILD=ON
$(TEST_BUILD)/build.ninja:
	cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMURVEL_TEST_HOOKS=ON \
	  -DCMAKE_C_FLAGS_DEBUG= -DCMAKE_CXX_FLAGS_DEBUG= $(UNITY)

$(WINDOWS_BUILD)/build.ninja:
	cmake -S . -B $(WINDOWS_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake $(UNITY)

run: frontend $(RUN_BUILD)/build.ninja
	cmake --build $(RUN_BUILD) -j $(JOBS)
	scripts/run-app.sh $(RUN_BUILD)/src/murvel

$(FUZZ_BUILD)/build.ninja:
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DMURVEL_FUZZ=ON -DMURVEL_BUILD_TESTS=OFF $(UNITY)

$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMURVEL_TEST_HOOKS=ON \
	  -DMURVEL_SANITIZE=address $(UNITY)

$(TSAN_BUILD)/build.ninja:
	cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMURVEL_TEST_HOOKS=ON \
	  -DMURVEL_SANITIZE=thread $(UNITY)

test: frontend $(TEST_BUILD)/build.ninja $(WINDOWS_BUILD)/build.ninja $(FUZZ_BUILD)/build.ninja \
  $(ASAN_BUILD)/build.ninja $(TSAN_BUILD)/build.ninja
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target $(foreach t,$(ASAN_TESTS),$(firstword $(subst :, ,$(t))))
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target $(foreach t,$(TSAN_TESTS),$(firstword $(subst :, ,$(t))))
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	scripts/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_TEST_SECONDS)
	scripts/with-display.sh scripts/run-sanitized-tests.sh $(ASAN_BUILD) $(ASAN_TESTS)
	scripts/run-sanitized-tests.sh $(TSAN_BUILD) $(TSAN_TESTS)
	scripts/run-windows-tests.sh $(WINDOWS_BUILD)/windows/murvel_windows_tests.exe
	npm run typecheck
	npm run lint
	node scripts/check-login-bundle.mjs frontend/dist
	node scripts/check-test-names.mjs
	npm test
	npx vitest run --config tests/browser/vitest.config.ts
	npx vitest run --config tests/e2e/vitest.config.ts
	npx vite build --config tests/webkit/mind-map-harness/vite.config.ts
	scripts/with-display.sh ctest --test-dir $(TEST_BUILD) --output-on-failure --timeout 600 -j $(JOBS)

# Optimised, with the test hooks: the desktop benches sign in through the hooks' opener log and
# answer save dialogs through them; without their environment variables the hooks do nothing.
$(BENCH_BUILD)/build.ninja:
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DMURVEL_TEST_HOOKS=ON

# CPU time per minute of captured audio, for each source and both together; upload
# throughput against curl, and the upload's peak memory; the audio download and the zip
# export beside curl and zip; peak memory of writing an hour's WAV; page memory over an hour
# of recording; the layout of a 2,000-node mind map beside reading its JSON, and in WebKitGTK
# its first render, pan frames, capture and web-process memory beside a 7-node map's; a 250-row
# recordings page fetched with its cache write-through beside the fetch alone; then the app's
# CPU at rest on the login, onboarding and main screens, beside a blank page's; and the cold
# start to the first of 2,000 cached library rows, beside a cold start to the login page; with
# those rows the library's first paint and a scripted scroll's frame times; the recording
# page's first paint for a large recording, from the network and from its local copy; cold and
# warm start to the login page and the memory after it, beside a bare WebKitGTK window; the
# bulk export of three hour-long recordings beside zip, with the web process's peak memory.
# The main page's memory with the hidden prompt window beside without it.
bench: $(STAMPS)/frontend $(BENCH_BUILD)/build.ninja
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target audio_bench upload_bench export_bench wav_bench murvel mind_map_bench bare_window_bench
	$(BENCH_BUILD)/tests/native/audio/audio_bench
	$(BENCH_BUILD)/tests/native/upload_bench
	scripts/bench-exports.sh $(BENCH_BUILD)/tests/native/exports/export_bench
	$(BENCH_BUILD)/tests/native/audio/wav_bench
	npx vitest run --config tests/bench/vitest.config.ts
	npx vitest bench --run frontend/features/mind-maps
	npx vite build --config tests/webkit/mind-map-harness/vite.config.ts
	scripts/with-display.sh $(BENCH_BUILD)/tests/native/mind_map_bench build/test/mind-map-harness
	MURVEL_BINARY=$(BENCH_BUILD)/src/murvel scripts/with-display.sh \
	  npx vitest run --config tests/bench/desktop.vitest.config.ts
	MURVEL_BINARY=$(BENCH_BUILD)/src/murvel scripts/with-display.sh \
	  npx vitest run --config tests/bench/library-desktop.vitest.config.ts

# Every parser that takes outside input, under libFuzzer with ASan and UBSan.
fuzz: $(STAMPS)/setup $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	scripts/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

lint: $(STAMPS)/setup
	npm run typecheck
	npm run lint
	node scripts/check-test-names.mjs
	find shell src tests tools -name '*.cpp' -o -name '*.hpp' | xargs clang-format --dry-run --Werror

format:
	npm run format
	find shell src tests tools -name '*.cpp' -o -name '*.hpp' | xargs clang-format -i

clean:
	rm -rf build frontend/dist
