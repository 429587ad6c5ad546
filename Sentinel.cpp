// Program entry: creates the main window, which creates and runs the engine.
int main() { return 0; }
