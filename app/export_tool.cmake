# pelix3-export: filled in with the headless tool.
