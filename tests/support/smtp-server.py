#!/usr/bin/python3
"""SMTP servers on 127.0.0.1 for the tests: plain without login, STARTTLS with login, and
implicit TLS with login. Every message received is written to DIR as N.eml (the bytes as sent)
and N.json (envelope, whether the channel was encrypted, who logged in)."""
import argparse
import itertools
import json
import os
import signal
import ssl
import threading

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword

parser = argparse.ArgumentParser()
parser.add_argument("--dir", required=True)
parser.add_argument("--plain-port", type=int, required=True)
parser.add_argument("--starttls-port", type=int, required=True)
parser.add_argument("--smtps-port", type=int, required=True)
parser.add_argument("--cert", required=True)
parser.add_argument("--key", required=True)
parser.add_argument("--user", required=True)
parser.add_argument("--password", required=True)
args = parser.parse_args()

counter = itertools.count(1)
lock = threading.Lock()


class Store:
    def __init__(self, channel):
        self.channel = channel

    async def handle_DATA(self, server, session, envelope):
        with lock:
            n = next(counter)
        base = os.path.join(args.dir, "%06d" % n)
        with open(base + ".eml.part", "wb") as f:
            f.write(envelope.original_content)
        info = {
            "channel": self.channel,
            "mail_from": envelope.mail_from,
            "rcpt_tos": envelope.rcpt_tos,
            "encrypted": session.ssl is not None or self.channel == "smtps",
            "login": session.auth_data.login.decode() if isinstance(session.auth_data, LoginPassword) else None,
        }
        with open(base + ".json.part", "w") as f:
            json.dump(info, f)
        os.rename(base + ".eml.part", base + ".eml")
        os.rename(base + ".json.part", base + ".json")
        return "250 OK"


def authenticator(server, session, envelope, mechanism, auth_data):
    ok = (isinstance(auth_data, LoginPassword) and auth_data.login.decode() == args.user
          and auth_data.password.decode() == args.password)
    return AuthResult(success=ok, handled=False, auth_data=auth_data if ok else None)


def tls_context():
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(args.cert, args.key)
    return context


os.makedirs(args.dir, exist_ok=True)
controllers = [
    Controller(Store("plain"), hostname="127.0.0.1", port=args.plain_port),
    Controller(Store("starttls"), hostname="127.0.0.1", port=args.starttls_port, tls_context=tls_context(),
               require_starttls=True, authenticator=authenticator, auth_required=True),
    # The channel is encrypted from the first byte, which aiosmtpd's own check does not see.
    Controller(Store("smtps"), hostname="127.0.0.1", port=args.smtps_port, ssl_context=tls_context(),
               authenticator=authenticator, auth_required=True, auth_require_tls=False),
]
for c in controllers:
    c.start()

stop = threading.Event()
signal.signal(signal.SIGTERM, lambda *_: stop.set())
signal.signal(signal.SIGINT, lambda *_: stop.set())
stop.wait()
for c in controllers:
    c.stop()
