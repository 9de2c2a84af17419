while (%cursor%) {
}
