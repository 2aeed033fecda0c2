# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Debian source package is in the form of Debian's ham radio team
and agrees with the rest of the project: the team maintains it on its
Salsa group, the newest entry of debian/changelog is by one of its
Uploaders, of NEWS.md's newest release on its date; upstream's addresses
are CMakeLists.txt's placeholders; debian/copyright gives every file of
the tree the licence that its REUSE information gives it. It prints what
is left to do before an upload.

Usage: debian_source_test.py <source folder> <reuse>
(CMake's values in KORIVA_* variables, set by CTest)"""

import configparser
import fnmatch
import os
import re
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
from program_test_support import check, fail  # noqa: E402

# debian/copyright's short names for the SPDX identifiers that REUSE uses.
DEP5_NAMES = {"GPL-3.0-or-later": "GPL-3+", "CC0-1.0": "CC0-1.0"}
TEAM = "Debian Hamradio Maintainers <debian-hams@lists.debian.org>"
SALSA = "https://salsa.debian.org/debian-hamradio-team/koriva-cw-decoder"


def paragraphs(path):
    """The deb822 paragraphs of a file, each a dict of its fields (their
    continuation lines joined), comments left out."""
    result, fields, name = [], {}, None
    for line in open(path, encoding="utf-8").read().splitlines() + [""]:
        if line.startswith("#"):
            continue
        if not line.strip():
            if fields:
                result.append(fields)
            fields, name = {}, None
        elif line[0] in " \t" and name:
            fields[name] += "\n" + line.strip()
        else:
            name, _, value = line.partition(":")
            fields[name] = value.strip()
    return result


def dep5_license(stanzas, path):
    """The licence of the last Files stanza that matches `path` (DEP-5:
    `*` matches any characters, `/` among them)."""
    found = None
    for stanza in stanzas:
        if any(fnmatch.fnmatchcase(path, pattern) for pattern in stanza["Files"].split()):
            found = stanza["License"].split("\n")[0]
    return found


def reuse_licences(source, reuse):
    """Each file of the tree (as REUSE sees it) with its licence expression."""
    out = subprocess.run([reuse, "--root", source, "spdx"], check=True,
                         capture_output=True, text=True).stdout
    files, name = {}, None
    for line in out.splitlines():
        if line.startswith("FileName: "):
            name = line[len("FileName: "):].removeprefix("./")
        elif line.startswith("LicenseInfoInFile: ") and name:
            files.setdefault(name, set()).add(line[len("LicenseInfoInFile: "):])
    return files


def main():
    source, reuse = sys.argv[1], sys.argv[2]
    env = os.environ
    debian = os.path.join(source, "debian")
    problems = []

    def same(what, got, expected):
        if got != expected:
            problems.append(f"{what}: {got!r}, expected {expected!r}")

    # The team's form.
    control = paragraphs(os.path.join(debian, "control"))[0]
    same("debian/control Maintainer", control.get("Maintainer"), TEAM)
    same("debian/control Vcs-Browser", control.get("Vcs-Browser"), SALSA)
    same("debian/control Vcs-Git", control.get("Vcs-Git"), SALSA + ".git")
    uploaders = [u.strip() for u in control.get("Uploaders", "").split(",") if u.strip()]
    if not uploaders:
        problems.append("debian/control names no Uploaders")
    gbp = configparser.ConfigParser()
    gbp.read(os.path.join(debian, "gbp.conf"), encoding="utf-8")
    same("debian/gbp.conf debian-branch", gbp.get("DEFAULT", "debian-branch", fallback=None),
         "debian/latest")
    same("debian/gbp.conf upstream-branch",
         gbp.get("DEFAULT", "upstream-branch", fallback=None), "upstream/latest")
    same("debian/gbp.conf pristine-tar", gbp.get("DEFAULT", "pristine-tar", fallback=None),
         "True")
    salsa_ci = open(os.path.join(debian, "salsa-ci.yml"), encoding="utf-8").read()
    if "salsa-ci-team/pipeline" not in salsa_ci:
        problems.append("debian/salsa-ci.yml does not include Salsa's pipeline")
    if not os.path.isfile(os.path.join(debian, "README.source")):
        problems.append("no debian/README.source")

    # Upstream's placeholders, each as CMakeLists.txt sets it.
    upstream_contact = f"{env['KORIVA_CALL_SIGN']} <{env['KORIVA_CONTACT_EMAIL']}>"
    site = env["KORIVA_SOURCE_URL"]
    same("debian/control Homepage", control.get("Homepage"), env["KORIVA_HOMEPAGE_URL"])
    copyright_header = paragraphs(os.path.join(debian, "copyright"))[0]
    same("debian/copyright Upstream-Contact", copyright_header.get("Upstream-Contact"),
         upstream_contact)
    same("debian/copyright Source", copyright_header.get("Source"), site)
    metadata = paragraphs(os.path.join(debian, "upstream", "metadata"))[0]
    for field, expected in [("Bug-Database", env["KORIVA_BUGTRACKER_URL"]),
                            ("Bug-Submit", env["KORIVA_BUGTRACKER_URL"]),
                            ("Contact", upstream_contact),
                            ("Documentation", env["KORIVA_HELP_URL"]),
                            ("Repository", site), ("Repository-Browse", site)]:
        same(f"debian/upstream/metadata {field}", metadata.get(field), expected)
    watch = open(os.path.join(debian, "watch"), encoding="utf-8").read()
    if f"{site}/releases " not in watch:
        problems.append(f"debian/watch does not look at {site}/releases")

    # The newest Debian upload is of NEWS.md's newest release, on its date,
    # by one of the Uploaders (lintian takes anyone else's for an NMU).
    def changelog(field):
        return subprocess.run(["dpkg-parsechangelog", "-l", os.path.join(debian, "changelog"),
                               "-S", field], check=True, capture_output=True,
                              text=True).stdout.strip()
    version = changelog("Version")
    upstream = re.sub(r"-[^-]*$", "", version.split(":", 1)[-1])
    same("debian/changelog's upstream version", upstream, env["KORIVA_VERSION"])
    date = subprocess.run(["date", "-u", "-d", changelog("Date"), "+%F"], check=True,
                          capture_output=True, text=True).stdout.strip()
    same("debian/changelog's date", date, env["KORIVA_RELEASE_DATE"])
    signer = changelog("Maintainer")
    if signer not in uploaders:
        problems.append(f"debian/changelog's newest entry is by {signer!r}, who is not among "
                        f"debian/control's Uploaders {uploaders!r}")
    distribution = changelog("Distribution")
    if distribution not in ("UNRELEASED", "unstable"):
        problems.append(f"debian/changelog's distribution: {distribution!r}, expected "
                        "'UNRELEASED' until the upload, then 'unstable'")

    # What the person who uploads it still has to do: nothing here fails.
    left = [f"Uploaders: {u} is a placeholder, for the uploader's name (and in "
            "debian/changelog's trailer)" for u in uploaders if u.endswith("@example.org>")]
    if not re.search(r"Closes: #\d+", changelog("Changes")):
        left.append("debian/changelog closes no ITP bug: file one, and close it in the entry")
    if distribution == "UNRELEASED":
        left.append("debian/changelog says UNRELEASED: 'dch --release' at the upload")

    # Every file's licence, as REUSE and as debian/copyright have it.
    stanzas = [p for p in paragraphs(os.path.join(debian, "copyright")) if "Files" in p]
    files = reuse_licences(source, reuse)
    check(len(files) > 10, f"reuse spdx listed only {len(files)} files")
    for path, licences in sorted(files.items()):
        expected = " and ".join(sorted(DEP5_NAMES.get(name, name) for name in licences))
        same(f"debian/copyright's licence of {path}", dep5_license(stanzas, path), expected)

    if problems:
        fail("the source package disagrees:\n  " + "\n  ".join(problems))
    print(f"debian/ is in the team's form and agrees with CMakeLists.txt, NEWS.md ({version} "
          f"of {date}) and the REUSE information of {len(files)} files")
    print("left before an upload:" + "".join(f"\n  {item}" for item in left) if left
          else "left before an upload: nothing")


if __name__ == "__main__":
    main()
