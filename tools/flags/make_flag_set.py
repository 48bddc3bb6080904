#!/usr/bin/python3
"""Writes the national flags the app shows into assets/flags/<name>.png.

The pictures are the 250 px PNG renders of the public-domain npm package
svg-country-flags (pinned below, checked against its registry checksum). Each
file is named by the rule in tools/world/flags.py after the country's common
English short name, so the country names the app derives from the file names
are exactly those in flag_countries.txt. Beside them, aliases.json lists what
else a fan may search for each flag: its ISO two- and three-letter codes (the
set's table and Debian's iso-codes), the set's own name and a few more.

Nothing happens when the set is already present and complete. A new set is
written into a temporary folder beside the destination and renamed into place,
so a broken run never leaves half a set.
"""

import argparse
import base64
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tarfile
import tempfile
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
sys.path.insert(0, os.path.join(REPO, "tools", "world"))
import flags  # noqa: E402  (the one flag-name rule, shared with the table generator)

PACKAGE = "svg-country-flags"
VERSION = "1.2.10"
INTEGRITY = ("sha512-xrqwo0TYf/h2cfPvGpjdSuSguUbri4vNNizBnwzoZnX0xGo3O5nGJMlbYEp7NOYc"
             "nPGBm6LE2axqDWSB847bLw==")
TARBALL_URL = f"https://registry.npmjs.org/{PACKAGE}/-/{PACKAGE}-{VERSION}.tgz"
RENDERS = "package/png250px"
TABLE = "package/countries.json"
MANIFEST = ".complete"
ALIASES = "aliases.json"
# Bumped whenever the file names or the aliases change, so an older set is rewritten.
NAMING = "common-names-1"
ISO_3166 = "/usr/share/iso-codes/json/iso_3166-1.json"
PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


class FlagError(Exception):
    pass


def manifest_header():
    return f"{PACKAGE} {VERSION} {NAMING}"


def manifest_text(names):
    return manifest_header() + "\n" + "".join(n + "\n" for n in sorted(names))


def is_complete(dest):
    """True when dest holds every file its manifest lists for this package version."""
    try:
        with open(os.path.join(dest, MANIFEST), encoding="utf-8") as fh:
            lines = fh.read().splitlines()
    except OSError:
        return False
    if not lines or lines[0] != manifest_header() or len(lines) < 2:
        return False
    return all(os.path.isfile(os.path.join(dest, n)) and os.path.getsize(os.path.join(dest, n)) > 0
               for n in lines[1:])


def fetch_tarball(workdir):
    """The package tarball: through npm when it is installed, otherwise from the registry."""
    npm = shutil.which("npm")
    if npm:
        result = subprocess.run([npm, "pack", f"{PACKAGE}@{VERSION}", "--silent",
                                 "--pack-destination", workdir],
                                capture_output=True, text=True, check=False)
        path = os.path.join(workdir, f"{PACKAGE}-{VERSION}.tgz")
        if result.returncode == 0 and os.path.isfile(path):
            return path
        print(f"flags: npm pack failed ({result.stderr.strip() or result.returncode}), "
              "downloading the tarball directly", file=sys.stderr)
    path = os.path.join(workdir, "package.tgz")
    try:
        with urllib.request.urlopen(TARBALL_URL, timeout=60) as response, open(path, "wb") as out:
            shutil.copyfileobj(response, out)
    except OSError as error:
        raise FlagError(f"cannot download {TARBALL_URL}: {error}") from error
    return path


def check_integrity(path, integrity):
    algorithm, _, expected = integrity.partition("-")
    if algorithm not in ("sha256", "sha384", "sha512") or not expected:
        raise FlagError(f"unsupported checksum {integrity!r}")
    digest = hashlib.new(algorithm)
    with open(path, "rb") as fh:
        for block in iter(lambda: fh.read(1 << 20), b""):
            digest.update(block)
    if base64.b64encode(digest.digest()).decode() != expected:
        raise FlagError(f"{os.path.basename(path)} does not match the pinned checksum of "
                        f"{PACKAGE} {VERSION}; refusing to use it")


def read_member(archive, name):
    try:
        member = archive.getmember(name)
    except KeyError:
        member = None
    if member is None or not member.isfile():
        raise FlagError(f"the package has no file {name}")
    return archive.extractfile(member).read()


def three_letter_codes(path=ISO_3166):
    """ISO alpha-2 -> alpha-3, from Debian's iso-codes (installed by the set-up)."""
    try:
        with open(path, encoding="utf-8") as fh:
            entries = json.load(fh)["3166-1"]
    except (OSError, ValueError, KeyError) as error:
        raise FlagError(f"cannot read the ISO country codes {path}: {error}") from error
    return {e["alpha_2"]: e["alpha_3"] for e in entries if "alpha_2" in e and "alpha_3" in e}


def aliases_of(code, country, alpha3):
    """What else finds this flag: its codes, the set's own name, the usual other names."""
    found = []
    if "-" not in code:
        found.append(code)
    if code in alpha3:
        found.append(alpha3[code])
    if flags.common_name(code, country) != country:
        found.append(country)
    found.extend(flags.EXTRA_ALIASES.get(code, []))
    unique = []
    for alias in found:
        if alias not in unique:
            unique.append(alias)
    return unique


def flag_files(tarball, alpha3):
    """(file name, bytes) for every country of the package's table, and the aliases file."""
    with tarfile.open(tarball, "r:gz") as archive:
        table = json.loads(read_member(archive, TABLE).decode("utf-8"))
        files = {}
        aliases = {}
        for code, country in sorted(table.items()):
            slug = flags.flag_slug(flags.common_name(code, country))
            if not slug:
                raise FlagError(f"{code} {country!r}: the name gives an empty file name")
            name = slug + ".png"
            if name in files:
                raise FlagError(f"{code} {country!r}: {name} already names another flag")
            data = read_member(archive, f"{RENDERS}/{code.lower()}.png")
            if not data.startswith(PNG_SIGNATURE):
                raise FlagError(f"{RENDERS}/{code.lower()}.png is not a PNG picture")
            files[name] = data
            aliases[slug] = aliases_of(code, country, alpha3)
    derived = [flags.name_from_slug(n[:-4]) for n in files if n.endswith(".png")]
    clashes = sorted({d for d in derived if derived.count(d) > 1 or not d})
    if clashes:
        raise FlagError(f"flag names that give empty or shared country names: {clashes}")
    files[ALIASES] = (json.dumps(aliases, indent=1, sort_keys=True, ensure_ascii=False) +
                      "\n").encode("utf-8")
    return files


def remove_leftovers(parent):
    """Staging folders of a run that was killed before it could clean up."""
    try:
        entries = os.listdir(parent)
    except OSError:
        return
    for entry in entries:
        if entry.startswith((".flags-new-", ".flags-old-")):
            shutil.rmtree(os.path.join(parent, entry), ignore_errors=True)


def write_set(dest, files):
    parent = os.path.dirname(dest) or "."
    os.makedirs(parent, exist_ok=True)
    remove_leftovers(parent)
    staging = tempfile.mkdtemp(prefix=".flags-new-", dir=parent)
    try:
        for name, data in files.items():
            with open(os.path.join(staging, name), "wb") as out:
                out.write(data)
        with open(os.path.join(staging, MANIFEST), "w", encoding="utf-8") as out:
            out.write(manifest_text(files))
        os.chmod(staging, 0o755)
        old = None
        if os.path.lexists(dest):
            old = tempfile.mkdtemp(prefix=".flags-old-", dir=parent)
            os.rename(dest, os.path.join(old, "flags"))
        os.rename(staging, dest)
        staging = None
        if old:
            shutil.rmtree(old, ignore_errors=True)
    finally:
        if staging:
            shutil.rmtree(staging, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--dest", default=os.path.join(REPO, "assets", "flags"))
    parser.add_argument("--tarball", help="use this copy of the package tarball instead of fetching it")
    parser.add_argument("--integrity", default=INTEGRITY,
                        help="checksum the tarball must have (npm's integrity form); the pinned one by default")
    parser.add_argument("--force", action="store_true", help="rewrite the set even when it is complete")
    args = parser.parse_args()
    dest = os.path.abspath(args.dest)

    if not args.force and is_complete(dest):
        print(f"flags: {dest} is complete")
        return 0
    try:
        with tempfile.TemporaryDirectory(prefix="tollavex-flags-") as workdir:
            tarball = args.tarball or fetch_tarball(workdir)
            check_integrity(tarball, args.integrity)
            files = flag_files(tarball, three_letter_codes())
            write_set(dest, files)
    except (FlagError, OSError, tarfile.TarError, ValueError) as error:
        print(f"flags: {error}", file=sys.stderr)
        print("flags: the national flags were not installed; rerun tools/flags/fetch_flags.sh",
              file=sys.stderr)
        return 1
    print(f"flags: wrote {len(files) - 1} flags and their aliases into {dest}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
