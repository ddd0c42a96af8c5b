# `make run` and `make test` do everything on a fresh Debian 12 machine: install what is
# missing, build, then run the app or every test.
JOBS ?= $(shell nproc)
RUN_BUILD := build/release
TEST_BUILD := build/test
WINDOWS_BUILD := build/windows

.PHONY: setup frontend run test test-native test-frontend test-e2e lint format clean

setup:
	@scripts/setup.sh

frontend: setup
	npm run build

$(RUN_BUILD)/build.ninja:
	cmake -S . -B $(RUN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMURVEL_BUILD_TESTS=OFF

$(TEST_BUILD)/build.ninja:
	cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMURVEL_TEST_HOOKS=ON

$(WINDOWS_BUILD)/build.ninja:
	cmake -S . -B $(WINDOWS_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/mingw-w64-x86_64.cmake

run: frontend $(RUN_BUILD)/build.ninja
	cmake --build $(RUN_BUILD) -j $(JOBS)
	scripts/run-app.sh $(RUN_BUILD)/src/murvel

test: frontend $(TEST_BUILD)/build.ninja $(WINDOWS_BUILD)/build.ninja
	cmake --build $(TEST_BUILD) -j $(JOBS)
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)
	scripts/run-windows-tests.sh $(WINDOWS_BUILD)/windows/murvel_windows_tests.exe
	npm test
	scripts/with-display.sh npx vitest run --config tests/e2e/vitest.config.ts
	scripts/with-display.sh ctest --test-dir $(TEST_BUILD) --output-on-failure -j $(JOBS)

lint: setup
	npm run lint
	find shell src tests tools -name '*.cpp' -o -name '*.hpp' | xargs clang-format --dry-run --Werror

format:
	npm run format
	find shell src tests tools -name '*.cpp' -o -name '*.hpp' | xargs clang-format -i

clean:
	rm -rf build frontend/dist
