"""A UCCI engine process driven line by line, for the measuring scripts."""
import subprocess


class UcciEngine:
    def __init__(self, path):
        self.path = path
        self.proc = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                     text=True)
        self.send("ucci")
        self.wait("ucciok")

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def wait(self, prefix):
        """Reads up to a line starting with prefix; returns the latest value of every numeric
        info field seen on the way ("score", "nodes", "time", ...)."""
        fields = {}
        while True:
            line = self.proc.stdout.readline()
            if not line:
                raise RuntimeError(self.path + " ended")
            words = line.split()
            if words and words[0] == "info":
                for key, value in zip(words[1:], words[2:]):
                    if value.lstrip("-").isdigit():
                        fields[key] = int(value)
            if line.startswith(prefix) or (prefix == "bestmove" and line.startswith("nobestmove")):
                return fields

    def search(self, position, nodes):
        """Searches a "position ..." line for N nodes; returns the info fields of the search."""
        self.send(position)
        self.send("go nodes %d" % nodes)
        return self.wait("bestmove")

    def quit(self):
        self.send("quit")
        self.proc.wait()
