#!/usr/bin/env bash
# Fails when a name in code (backticks) in README.md or docs/*.md names nothing of the
# checkout: a path (with a '/', or a file name with a known extension) that does not exist; an
# identifier (Capitalised, camelCase, snake_case, Name::member, name()) that no source file holds;
# a test written Suite.Test that is no TEST(Suite, Test) in tests/engine, or a dotted test name
# (lint.links) that no source file holds. A part in capitals (SUITE, FILE) or '*' stands for any.
# What is really outside the tree is listed in tests/lint/docs-allowed.txt; an entry there that
# no longer saves any name fails too. The dated tables of docs/performance.md are not read.
# Usage: check-docs.sh SOURCE_DIR
set -euo pipefail

cd "$1"

if ! command -v python3 >/dev/null 2>&1; then
    echo "python3 is not installed; skipping the check of names in the documents."
    exit 77
fi

python3 - <<'EOF'
import fnmatch, glob, os, re, sys

allowed_file = "tests/lint/docs-allowed.txt"
allowed = {line.strip(): 0 for line in open(allowed_file, encoding="utf-8")
           if line.strip() and not line.startswith("#")}

# Every file of the tree but build trees, caches and installed node modules; the words of all
# but the documents, this check and its list.
names, paths, words, text = set(), set(), set(), []
for top, folders, files in os.walk("."):
    folders[:] = [f for f in folders if f not in (".git", ".cache", "node_modules")
                  and not (top == "." and f.startswith("build"))]
    names.update(files)
    paths.update(os.path.join(top, f)[1:] for f in folders + files)
    if top == "./docs":
        continue
    for name in files:
        if os.path.join(top, name) in ("./README.md", "./" + allowed_file) or name.startswith("check-docs"):
            continue
        try:
            content = open(os.path.join(top, name), encoding="utf-8").read()
        except (UnicodeDecodeError, OSError):
            continue
        words.update(re.findall(r"[A-Za-z_]\w*", content))
        text.append(content)
text = "\n".join(text)
engine_tests = "\n".join(open(f, encoding="utf-8").read() for f in glob.glob("tests/engine/*.cpp"))

ext = r"\.(?:cpp|h|js|mjs|sh|py|md|json|html|cmake|txt|png|svg|desktop|xml|wxs|msi|zip|deb|qrc|exe|dll|qm|1)"
placeholder = r"(?:[A-Z][A-Z0-9_]*|\*)"

def problem(token, doc):
    """What is wrong with the token, or None; '' when it is not a name that is checked."""
    if re.fullmatch(r"[~.\w@*+%-]*(?:/[~.\w@*+%-]*)+", token) or re.fullmatch(r"[\w.@*+-]+" + ext, token):
        if "/" not in token:
            return None if any(fnmatch.fnmatchcase(n, token) for n in names) else "names no file of the checkout"
        if re.match(r"[/~]|build[^/]*/", token):  # outside the checkout, or made by a build
            return "names no file of the checkout"
        # From the top, from the document's folder, or (a part of a path) from any folder.
        for path in (token, os.path.join(os.path.dirname(doc), token)):
            if glob.glob(path) or glob.glob(path.rstrip("/") + ".*"):
                return None
        suffix = "/" + token.rstrip("/")
        return None if any(p.endswith(suffix) for p in paths) else "names no file of the checkout"
    if re.fullmatch(r"[A-Za-z_]\w*(?:\.(?:[A-Za-z_]\w*|\*))+", token):
        parts = token.split(".")
        if all(re.fullmatch(placeholder, p) for p in parts):
            return ""
        if len(parts) == 2 and re.search(r"TEST\(\s*%s\s*," % parts[0], engine_tests):
            test = r"\w+" if re.fullmatch(placeholder, parts[1]) else parts[1]
            found = re.search(r"TEST\(\s*%s\s*,\s*%s\s*\)" % (parts[0], test), engine_tests)
            return None if found else "is no TEST(%s, %s) in tests/engine" % tuple(parts)
        pattern = r"\.".join(r"\S+" if re.fullmatch(placeholder, p) else re.escape(p) for p in parts)
        return None if re.search(pattern, text) else "occurs in no source file"
    if re.fullmatch(r"~?[A-Za-z_]\w*(?:::~?[A-Za-z_]\w*)*", token) and (
            "::" in token or "_" in token or re.search(r"[a-z][A-Z]|[A-Z]{2}[a-z]|^[A-Z][a-z]", token)):
        missing = [p for p in token.replace("~", "").split("::") if p not in words]
        return "occurs in no source file" if missing else None
    return ""

checked, failures = 0, []
for doc in ["README.md"] + sorted(glob.glob("docs/*.md")):
    content = open(doc, encoding="utf-8").read()
    content = re.sub(r"^ {0,3}(```+|~~~+).*?^ {0,3}\1[^\n]*$",
                     lambda m: re.sub(r"[^\n]", "", m.group(0)), content, flags=re.M | re.S)
    if doc == "docs/performance.md":
        content = re.sub(r"^\|[^\n]*", "", content, flags=re.M)
    for span in re.finditer(r"(`+)(.+?)\1", content, re.S):
        line = content.count("\n", 0, span.start()) + 1
        for word in span.group(2).split():
            word = word.lstrip("([{\"'<")
            call = re.match(r"(~?[A-Za-z_][\w:~]*)\(", word)
            if call:
                tokens = [call.group(1)]
            else:
                word = word.rstrip(")]}>,;:\"'.")
                tokens = word.split("=", 1)[1:] if word.startswith("-") else word.split("=", 1)
            for token in tokens:
                token = token.strip("'\"")
                why = problem(token, doc) if token else ""
                if why == "":
                    continue
                checked += 1
                if why is None:
                    continue
                rescue = next((a for a in allowed if fnmatch.fnmatchcase(token, a)), None)
                if rescue is not None:
                    allowed[rescue] += 1
                else:
                    failures.append("%s:%d: `%s` %s" % (doc, line, token, why))

failures += ["%s: `%s` saves no name of the documents; remove it" % (allowed_file, a)
             for a, used in allowed.items() if not used]
if failures:
    print("\n".join(failures), flush=True)
    sys.exit("Some names in code name nothing of the tree (see above); one that is really outside it "
             "goes in " + allowed_file + ".")
if not checked:
    sys.exit("error: found no names in code at all in README.md and docs/*.md")
print("%d names in code in README.md and docs/*.md name what the tree holds, %d of them by %s."
      % (checked, sum(allowed.values()), allowed_file))
EOF
