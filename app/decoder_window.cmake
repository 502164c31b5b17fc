# pelix3-decoder: filled in with the main window.
