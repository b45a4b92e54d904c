#!/usr/bin/env python3
"""Listens on the accessibility bus, as a screen reader would, and writes a line to standard
output for each child added ("children-changed:add") and each text inserted
("text-changed:insert"), with the role, name and id (or live setting) of what raised it and the
text the event carries, so that a test can tell whether a browser told assistive technology of
each message its page put in its live region; and a line for each focus moved ("focus", with
the name of what took it), for the test to follow the keys. Like a screen reader, it reads a
page's whole tree once the focus first enters it: WebKit raises events only for what an
assistive technology has looked at. It needs no screen reader: GObject's introspection of
AT-SPI (gir1.2-atspi-2.0), which Orca itself uses, on both Debian releases. Prints "listening"
once it is registered.
"""

import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


def attributes(accessible):
    try:
        return accessible.get_attributes() or {}
    except GLib.Error:
        return {}


def text_of(accessible):
    """What an accessible says: its name, or else its text."""
    try:
        name = accessible.get_name() or ""
        if name:
            return name
        text = accessible.get_text_iface()
        if text is not None:
            return text.get_text(0, text.get_character_count())
    except GLib.Error:
        pass
    return ""


def read_all(accessible):
    try:
        for i in range(accessible.get_child_count()):
            child = accessible.get_child_at_index(i)
            if child is not None:
                read_all(child)
    except GLib.Error:
        pass


read_documents = set()


def read_document_of(accessible):
    """Reads the tree of the document that holds the accessible, once."""
    document = accessible
    try:
        while document is not None and document.get_role() not in (Atspi.Role.DOCUMENT_WEB, Atspi.Role.DOCUMENT_FRAME):
            document = document.get_parent()
    except GLib.Error:
        return
    if document is not None and hash(document) not in read_documents:
        read_documents.add(hash(document))
        read_all(document)


def heard(event):
    kind = event.type.removeprefix("object:")
    if kind.startswith("state-changed:focused"):
        if event.detail1 == 1:
            read_document_of(event.source)
            print(f"focus\t{text_of(event.source)}", flush=True)
        return
    # The kind without the detail an engine may add (Gecko's ":system"); what was added: a
    # child, whose own text tells, or a text.
    kind = ":".join(kind.split(":")[:2])
    if kind not in ("children-changed:add", "text-changed:insert"):
        return
    data = event.any_data
    said = data if isinstance(data, str) else text_of(data) if isinstance(data, Atspi.Accessible) else ""
    source = event.source
    try:
        role = source.get_role_name()
        name = source.get_name() or ""
    except GLib.Error:
        role, name = "", ""
    found = attributes(source)
    where = found.get("id") or found.get("live") or found.get("container-live") or ""
    print(f"{kind}\t{role}\t{name}\t{where}\t{' '.join(said.split())}", flush=True)


def main():
    Atspi.init()
    listener = Atspi.EventListener.new(heard)
    for kind in ("object:children-changed", "object:text-changed", "object:state-changed:focused"):
        listener.register(kind)
    print("listening", flush=True)
    try:
        Atspi.event_main()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
