namespace orvane::rcc {

void registerModule()
{
}

} // namespace orvane::rcc
