# The two commands: `make run` and `make test`. Each installs what is missing first.
.PHONY: run test build deps deps-test deps-dos bench dos dos-run clean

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

# The DOS edition: ISSUEVW.EXE, SHAPESHW.EXE and the floppy image build-dos/issue1.img.
dos: deps-dos build
	cmake --preset dos >/dev/null
	cmake --build --preset dos

dos-run: dos
	./scripts/dos-run.sh

deps:
	./scripts/install-deps.sh run

deps-test:
	./scripts/install-deps.sh test

deps-dos:
	./scripts/install-deps.sh dos

clean:
	rm -rf build build-asan build-dos build-web
