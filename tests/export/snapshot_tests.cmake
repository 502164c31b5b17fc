# Qt tests of the window snapshot.
