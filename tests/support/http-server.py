#!/usr/bin/env python3
"""HTTP test server on 127.0.0.1 for the online services' tests.

Serves ROOT/<case>/<path> for GET /<case>/<path>?query (the query does not pick the file) and
appends every request's path with its query to ROOT/<case>/requests.log. Prints nothing on
stdout; the port is written to PORTFILE once the server listens.
"""
import http.server
import os
import sys
import urllib.parse


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        root = self.server.root
        parts = urllib.parse.urlsplit(self.path)
        relative = os.path.normpath(urllib.parse.unquote(parts.path)).lstrip("/")
        case = relative.split("/", 1)[0]
        path = os.path.realpath(os.path.join(root, relative))
        if case and os.path.isdir(os.path.join(root, case)):
            with open(os.path.join(root, case, "requests.log"), "a", encoding="ascii") as log:
                log.write(self.path + "\n")
        if not path.startswith(root + os.sep) or not os.path.isfile(path):
            self.send_error(404)
            return
        with open(path, "rb") as f:
            body = f.read()
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


def main():
    root, portfile = os.path.realpath(sys.argv[1]), sys.argv[2]
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.root = root
    with open(portfile + ".part", "w") as f:
        f.write(str(server.server_address[1]))
    os.rename(portfile + ".part", portfile)
    server.serve_forever()


if __name__ == "__main__":
    main()
