# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
"""debian/watch finds the newest release on a releases page laid out as a
forge lays one out (each tarball beside its signature, older releases,
the forge's own source archives), served on 127.0.0.1: uscan downloads
that tarball. In the signed form that docs/packaging.md describes
(pgpsigurlmangle in its opts, the upstream key as
debian/upstream/signing-key.asc) uscan also fetches its signature and
checks it, and refuses a tarball signed by another key.

Usage: debian_watch_test.py <source folder> <uscan> <gpg>
(the project's address in KORIVA_SOURCE_URL, set by CTest)"""

import functools
import http.server
import os
import shutil
import subprocess
import sys
import tarfile
import tempfile
import threading
import urllib.parse

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
from program_test_support import check, fail  # noqa: E402

# The releases on the page, in the page's order; the newest is the one to find.
RELEASES = ["1.0", "1.1", "0.9"]
NEWEST = "1.1"
# What docs/packaging.md tells the maintainer to add once releases are signed.
PLAIN_OPTS = 'opts="searchmode=html"'
SIGNED_OPTS = 'opts="searchmode=html, pgpsigurlmangle=s/$/.asc/"'


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, **kwargs)


class Keys:
    """Throwaway OpenPGP keys in a folder of their own."""

    def __init__(self, gpg, folder):
        self.gpg, self.env = gpg, dict(os.environ, GNUPGHOME=folder)
        os.mkdir(folder, 0o700)

    def gpg_run(self, *args):
        done = run([self.gpg, "--batch", "--pinentry-mode", "loopback", "--passphrase", "",
                    *args], env=self.env)
        check(done.returncode == 0, f"gpg {' '.join(args)}: {done.stderr}")
        return done.stdout

    def make(self, email):
        self.gpg_run("--quick-gen-key", f"Throwaway <{email}>", "ed25519", "sign", "never")

    def public(self, email):
        return self.gpg_run("--armor", "--export", email)

    def sign(self, email, path):
        if os.path.exists(path + ".asc"):
            os.remove(path + ".asc")
        self.gpg_run("--local-user", email, "--armor", "--detach-sign", path)

    def close(self):
        run(["gpgconf", "--kill", "all"], env=self.env)


def make_releases(folder, page_path, package):
    """The releases page and its files under `folder`, as served at
    `page_path`; returns the newest tarball's path."""
    page = os.path.join(folder, page_path.strip("/"))
    links = []
    for version in RELEASES:
        tag = os.path.join(page, "download", f"v{version}")
        os.makedirs(tag)
        name = f"{package}-{version}.tar.xz"
        inner = os.path.join(folder, f"{package}-{version}")
        os.makedirs(inner)
        with open(os.path.join(inner, "NEWS.md"), "w", encoding="utf-8") as f:
            f.write(f"# {version}\n")
        with tarfile.open(os.path.join(tag, name), "w:xz") as tar:
            tar.add(inner, arcname=os.path.basename(inner))
        shutil.rmtree(inner)
        base = f"{page_path}/download/v{version}/{name}"
        links += [base, base + ".asc", f"{page_path}/download/v{version}/SHA256SUMS",
                  f"{page_path.rsplit('/releases', 1)[0]}/archive/refs/tags/v{version}.tar.gz"]
    with open(os.path.join(page, "index.html"), "w", encoding="utf-8") as f:
        f.write("<!DOCTYPE html>\n<html><body><h1>Releases</h1>\n")
        f.writelines(f'<a href="{link}">{os.path.basename(link)}</a>\n' for link in links)
        f.write("</body></html>\n")
    return os.path.join(page, "download", f"v{NEWEST}", f"{package}-{NEWEST}.tar.xz")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def package_tree(source, folder, package, watch, key):
    """A source tree with only what uscan reads: a changelog older than every
    release, the source format, the watch file and, where given, the
    upstream key."""
    upstream = os.path.join(folder, "debian", "upstream")
    os.makedirs(upstream)
    shutil.copytree(os.path.join(source, "debian", "source"),
                    os.path.join(folder, "debian", "source"))
    with open(os.path.join(folder, "debian", "changelog"), "w", encoding="utf-8") as f:
        f.write(f"{package} (0-1) unstable; urgency=medium\n\n  * Test.\n\n"
                " -- Test <test@example.org>  Thu, 01 Jan 2026 00:00:00 +0000\n")
    with open(os.path.join(folder, "debian", "watch"), "w", encoding="utf-8") as f:
        f.write(watch)
    if key:
        with open(os.path.join(upstream, "signing-key.asc"), "w", encoding="utf-8") as f:
            f.write(key)


def uscan(uscan_program, tree, downloads):
    os.makedirs(downloads)
    return run([uscan_program, "--no-conf", "--dehs", "--destdir", downloads], cwd=tree)


def main():
    source, uscan_program, gpg = sys.argv[1:4]
    site = os.environ["KORIVA_SOURCE_URL"]
    with open(os.path.join(source, "debian", "changelog"), encoding="utf-8") as f:
        package = f.readline().split()[0]
    with open(os.path.join(source, "debian", "watch"), encoding="utf-8") as f:
        watch = f.read()
    check(f"{site}/releases " in watch, f"debian/watch does not look at {site}/releases")
    check(watch.count(PLAIN_OPTS) == 1,
          f"debian/watch has not {PLAIN_OPTS}, to which the signed form adds pgpsigurlmangle")

    with tempfile.TemporaryDirectory(prefix="koriva-watch-") as work:
        keys = Keys(gpg, os.path.join(work, "gnupg"))
        server = None
        try:
            keys.make("release@example.org")
            keys.make("stranger@example.org")
            served = os.path.join(work, "served")
            page_path = urllib.parse.urlparse(site).path + "/releases"
            newest = make_releases(served, page_path, package)
            server = serve(served)
            local = f"http://127.0.0.1:{server.server_address[1]}"
            local_watch = watch.replace(site, local + urllib.parse.urlparse(site).path)
            signed_watch = local_watch.replace(PLAIN_OPTS, SIGNED_OPTS)
            release_key = keys.public("release@example.org")
            cases = [
                # name, watch, key, who signed the newest, found
                ("as it is", local_watch, None, "release@example.org", True),
                ("signed", signed_watch, release_key, "release@example.org", True),
                ("signed by another key", signed_watch, release_key, "stranger@example.org", False),
            ]
            for name, case_watch, key, signer, found in cases:
                for version in RELEASES:
                    tarball = newest.replace(f"v{NEWEST}", f"v{version}").replace(
                        f"-{NEWEST}.tar", f"-{version}.tar")
                    keys.sign(signer if version == NEWEST else "release@example.org", tarball)
                tree = os.path.join(work, name.replace(" ", "-"), package)
                package_tree(source, tree, package, case_watch, key)
                downloads = os.path.join(work, name.replace(" ", "-"), "downloads")
                done = uscan(uscan_program, tree, downloads)
                report = done.stdout + done.stderr
                if found:
                    check(done.returncode == 0, f"{name}: uscan failed: {report}")
                    check(f"<upstream-version>{NEWEST}</upstream-version>" in report,
                          f"{name}: uscan did not find {NEWEST} as the newest: {report}")
                    wanted = f"{local}{page_path}/download/v{NEWEST}/{os.path.basename(newest)}"
                    check(f"<upstream-url>{wanted}</upstream-url>" in report,
                          f"{name}: uscan did not find {wanted}: {report}")
                    fetched = os.path.join(downloads, os.path.basename(newest))
                    with open(fetched, "rb") as got, open(newest, "rb") as sent:
                        check(got.read() == sent.read(), f"{name}: the download differs")
                    if key:
                        check(any(f.endswith(".asc") for f in os.listdir(downloads)),
                              f"{name}: uscan kept no signature: {os.listdir(downloads)}")
                    print(f"{name}: uscan found {NEWEST} at {wanted} and downloaded it"
                          + (", its signature checked" if key else ""))
                else:
                    # Debian 12's uscan checks with gpgv ("OpenPGP signature did
                    # not verify"), Debian 13's with sopv ("No Valid Signature").
                    check(done.returncode != 0 and "signature" in report.lower(),
                          f"{name}: uscan took a tarball signed by another key: {report}")
                    print(f"{name}: uscan refused it (exit {done.returncode})")
        finally:
            if server:
                server.shutdown()
                server.server_close()
            keys.close()


if __name__ == "__main__":
    try:
        main()
    except (OSError, subprocess.SubprocessError) as error:
        fail(str(error))
