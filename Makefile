# The two commands: `make run` and `make test`. Each installs what is missing first.
.PHONY: run test build build-test deps deps-test bench clean

run: deps build
	./build/bin/issueview

test: deps-test build
	ctest --preset default
	cmake --preset asan >/dev/null
	cmake --build --preset asan
	ctest --preset asan

build:
	cmake --preset default >/dev/null
	cmake --build --preset default

bench: deps-test build
	./scripts/run-benchmarks.sh

deps:
	./scripts/install-deps.sh run

deps-test:
	./scripts/install-deps.sh test

clean:
	rm -rf build build-asan build-dos build-web
