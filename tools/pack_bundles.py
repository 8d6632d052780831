#!/usr/bin/env python3
"""Packs content folders and files into asset bundles.

A bundle file holds named content files: "VELMORBUNDLE", u32 format 1, u32 entry count, then per entry
u32 name length, the name (the file's path inside the bundle, with its extension), u32 size and the
bytes; all integers little-endian. Shipped and downloadable bundles are wrapped in the compressed
container: the signature "iczvyp_jjmfjjk" with its 7-bit length prefix, the int32 unpacked length,
then one raw deflate stream.

Two uses, from anywhere:

  python3 tools/pack_bundles.py [--check]
      builds the game's bundles listed in tools/bundles.json into content/AssetBundles/<name>.bytes,
      and the two manifests under content/AssetBundleManifests/android/ (which leave out the bundles
      marked "served": those only the local services hand out). With --check nothing is
      written; the exit code is 1 when the committed output differs from what the sources give.

      A device keeps each unpacked bundle under its version and loads that copy while the manifest
      names the same version, so a shipped bundle whose content changes must get a higher version.
      tools/bundle_digests.json records the digest of each shipped bundle's content at its version:
      a build whose content differs from the record raises the bundle's version in tools/bundles.json
      by one and records the new digest; --check reports such a bundle as stale ("version not
      raised"). A bundle without a record is recorded at the version it has. Served bundles are
      versioned by the addresses and versions the services give, and are left out.

  python3 tools/pack_bundles.py pack FOLDER OUT [--name NAME] [--raw]
      packs every file under FOLDER (any content folder) into one bundle written to OUT: the
      container, or the bare bundle file with --raw (what the device cache holds). --name renames the
      folder's one template, material or picture whose file stem is the folder's name.
"""
import hashlib
import json
import os
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")
CONFIG = os.path.join(ROOT, "tools", "bundles.json")
DIGESTS = os.path.join(ROOT, "tools", "bundle_digests.json")
SIGNATURE = "iczvyp_jjmfjjk"
MAGIC = b"VELMORBUNDLE"
FORMAT = 1


def bundle_bytes(entries):
    """entries: list of (name, bytes) in the order they go into the file."""
    out = bytearray(MAGIC)
    out += struct.pack("<II", FORMAT, len(entries))
    for name, data in entries:
        n = name.encode("utf-8")
        out += struct.pack("<I", len(n)) + n + struct.pack("<I", len(data)) + data
    return bytes(out)


def seven_bit(n):
    out = bytearray()
    while n >= 0x80:
        out.append((n & 0x7F) | 0x80)
        n >>= 7
    out.append(n)
    return bytes(out)


def container(data):
    sig = SIGNATURE.encode("utf-8")
    c = zlib.compressobj(9, zlib.DEFLATED, -15, 9, zlib.Z_DEFAULT_STRATEGY)
    stream = c.compress(data) + c.flush()
    return seven_bit(len(sig)) + sig + struct.pack("<i", len(data)) + stream


def unpack_container(blob):
    """The unpacked bytes of a container, or None when it is not one."""
    try:
        n, shift, i = 0, 0, 0
        while True:
            b = blob[i]
            i += 1
            n |= (b & 0x7F) << shift
            shift += 7
            if b < 0x80:
                break
        sig = blob[i:i + n].decode("utf-8")
        i += n
        (length,) = struct.unpack("<i", blob[i:i + 4])
        data = zlib.decompress(blob[i + 4:], -15)
        if sig != SIGNATURE or len(data) != length:
            return None
        return data
    except Exception:
        return None


def folder_entries(folder):
    entries = []
    for dirpath, dirnames, filenames in os.walk(folder):
        dirnames.sort()
        for f in sorted(filenames):
            full = os.path.join(dirpath, f)
            rel = os.path.relpath(full, folder).replace(os.sep, "/")
            with open(full, "rb") as fh:
                entries.append((rel, fh.read()))
    return entries


def read_content(path):
    full = os.path.normpath(os.path.join(CONTENT, path))
    if not full.startswith(CONTENT + os.sep):
        raise SystemExit(f"{path}: outside the content folder")
    with open(full, "rb") as fh:
        return fh.read()


def read_json(path, default):
    try:
        with open(path, encoding="utf-8") as fh:
            return json.load(fh)
    except FileNotFoundError:
        return default


def json_text(value):
    return json.dumps(value, indent=1, ensure_ascii=False) + "\n"


def game_outputs(config, digests):
    """({relative path under content: bytes} of everything the game's bundles give, [names of shipped
    bundles whose content differs from the digest recorded at their version]). Raises the version of
    each such bundle in config by one and records its digest in digests (the caller decides whether
    those are written)."""
    outputs, shipped, raised = {}, {}, []
    for b in config["bundles"]:
        name = b["name"]
        if name != name.lower() or not name.replace("_", "").replace("-", "").isalnum():
            raise SystemExit(f"bundle name {name!r}: lower-case letters, digits, '_' and '-' only")
        entries = []
        if "folder" in b:
            entries += folder_entries(os.path.join(CONTENT, b["folder"]))
        for inside, source in b.get("files", {}).items():
            entries.append((inside, read_content(source)))
        data = bundle_bytes(entries)
        outputs[f"AssetBundles/{name}.bytes"] = container(data)
        # A "served" bundle is no part of the application: the local services hand it out at the
        # address the server data names (the activities' pictures), so no manifest lists it.
        if b.get("served", False):
            continue
        digest = hashlib.sha256(data).hexdigest()
        if name in digests and digests[name] != digest:
            # A cached copy of the old content stands at the old version: the new one needs a higher one.
            b["version"] = int(b["version"]) + 1
            raised.append(name)
        digests[name] = digest
        shipped[name] = int(b["version"])
    manifests = "AssetBundleManifests/android/"
    outputs[manifests + "ShippedAssetBundlesManifest.json"] = (json.dumps(shipped, indent=1) + "\n").encode()
    outputs[manifests + "DownloadableAssetBundlesManifest.json"] = (
        json.dumps(config.get("downloadable", {}), indent=1) + "\n").encode()
    return outputs, raised


def same(path, fresh):
    try:
        with open(path, "rb") as fh:
            old = fh.read()
    except OSError:
        return False
    if old == fresh:
        return True
    # Containers compare by what they unpack to: another zlib may pick other deflate blocks.
    return path.endswith(".bytes") and unpack_container(old) is not None and \
        unpack_container(old) == unpack_container(fresh)


def build_game(check):
    with open(CONFIG, encoding="utf-8") as fh:
        config = json.load(fh)
    recorded = read_json(DIGESTS, {})
    digests = dict(recorded)
    outputs, raised = game_outputs(config, digests)
    listed = {b["name"] for b in config["bundles"] if not b.get("served", False)}
    digests = {name: d for name, d in sorted(digests.items()) if name in listed}
    stale = []
    for name in raised:
        print(("stale (version not raised): " if check else "version raised: ") + name)
    if check:
        if raised or digests != recorded:
            stale.append("tools/bundle_digests.json")
    else:
        with open(CONFIG, "w", encoding="utf-8") as fh:
            fh.write(json_text(config))
        with open(DIGESTS, "w", encoding="utf-8") as fh:
            fh.write(json_text(digests))
    for rel, data in sorted(outputs.items()):
        path = os.path.join(CONTENT, rel)
        if same(path, data):
            continue
        stale.append(rel)
        if not check:
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as fh:
                fh.write(data)
    # Bundles no longer listed are stale too.
    folder = os.path.join(CONTENT, "AssetBundles")
    if os.path.isdir(folder):
        for f in sorted(os.listdir(folder)):
            rel = "AssetBundles/" + f
            if rel not in outputs:
                stale.append(rel)
                if not check:
                    os.remove(os.path.join(folder, f))
    for rel in stale:
        print(("stale: " if check else "written: ") + rel)
    print(f"{len(outputs) - 2} bundles, {len(stale)} {'stale' if check else 'written'}, "
          f"{len(raised)} versions {'to raise' if check else 'raised'}")
    return 1 if check and stale else 0


def pack_folder(args):
    if len(args) < 2:
        raise SystemExit(__doc__)
    folder, out = args[0], args[1]
    raw = "--raw" in args
    name = args[args.index("--name") + 1] if "--name" in args else None
    entries = folder_entries(folder)
    if name:
        stem = os.path.basename(os.path.normpath(folder))
        renamed = []
        for n, d in entries:
            base = n.split("/")[-1]
            if base.split(".")[0] == stem and "/" not in n:
                n = name + base[len(stem):]
            renamed.append((n, d))
        entries = renamed
    data = bundle_bytes(entries)
    with open(out, "wb") as fh:
        fh.write(data if raw else container(data))
    print(f"{out}: {len(entries)} entries")
    return 0


def main(argv):
    if argv and argv[0] == "pack":
        return pack_folder(argv[1:])
    return build_game("--check" in argv)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
