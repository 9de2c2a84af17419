for (int i = 0; i < %cursor%; ++i) {
}
