# The two commands: `make run` and `make test`. Each installs what is missing first.
# A plain `make` only builds build/ (nothing installed, nothing started).
.PHONY: all run test build deps deps-test deps-dos deps-web deps-package bench dos dos-build dos-run web web-build web-run \
	install uninstall package dist clean

all: build

run: deps build
	./build/bin/issueview

# build/ may have been configured without GoogleTest (make run needs none): the tests are asked for.
# All three trees are built first; then every preset's tests run, even after another preset's
# have failed, and the presets that failed are named at the end. The presets run one after
# another: the default one holds the end-to-end tests, which want the machine to themselves
# (web_e2e is RUN_SERIAL), at its own parallel level; the asan and clang ones hold only unit
# tests, which keep every core busy (UNIT_JOBS, one per core).
UNIT_JOBS ?= $(shell nproc)
test: deps-test build dos-build
	cmake --preset default -DISSUE_TESTS=ON >/dev/null
	cmake --build --preset default
	cmake --preset asan >/dev/null
	cmake --build --preset asan
	cmake --preset clang >/dev/null
	cmake --build --preset clang
	@failed=; \
	ctest --preset default || failed="$$failed default"; \
	ctest --preset asan --parallel $(UNIT_JOBS) || failed="$$failed asan"; \
	ctest --preset clang --parallel $(UNIT_JOBS) || failed="$$failed clang"; \
	if [ -n "$$failed" ]; then echo "make test: tests failed in the presets:$$failed" >&2; exit 1; fi

build:
	cmake --preset default >/dev/null
	cmake --build --preset default

bench: deps-test build
	./scripts/run-benchmarks.sh

# The DOS edition: ISSUEVW.EXE, SHAPESHW.EXE and the floppy image build-dos/issue1.img.
dos: deps-dos build dos-build

dos-build:
	cmake --preset dos >/dev/null
	cmake --build --preset dos

dos-run: dos
	./scripts/dos-run.sh

# The web edition: build-web/index.html with both programs (Emscripten, offline); web-run serves
# it on 127.0.0.1. Its optimiser needs Debian's acorn from NODE_PATH.
web: deps-web web-build

web-build: build
	NODE_PATH=/usr/share/nodejs emcmake cmake -S platform/web -B build-web -G Ninja \
		-DISSUEC=$(CURDIR)/build/bin/issuec >/dev/null
	NODE_PATH=/usr/share/nodejs cmake --build build-web

web-run: web
	./platform/web/serve.sh build-web

# Installing what build/ holds (and the floppy and the page, if make dos and make web have run):
# PREFIX (/usr/local) and DESTDIR as usual. uninstall removes what the last install listed.
PREFIX ?= /usr/local
install: build
	DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)" --strip

uninstall:
	DESTDIR="$(DESTDIR)" ./scripts/uninstall.sh build/install_manifest.txt

# The Debian packages, from a release build of its own: build/release/package/*.deb. Only what they
# are built with is installed first (install-deps.sh package).
package: deps-package build dos-build web-build
	./scripts/package.sh

# The release artifacts with their checksums in build/dist/: the packages, the source tarball, the
# floppy image and the page as a zip.
dist: package
	./scripts/dist.sh

deps:
	./scripts/install-deps.sh run

deps-test:
	./scripts/install-deps.sh test

deps-dos:
	./scripts/install-deps.sh dos

deps-web:
	./scripts/install-deps.sh web

deps-package:
	./scripts/install-deps.sh package

clean:
	rm -rf build build-asan build-clang build-dos build-web tests/web/node_modules tests/web/package-lock.json
