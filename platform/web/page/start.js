// The page opens on the reader: its front screen at once, the reader itself once its module is in;
// the footer is shown with it (page.css).
startreader();
document.documentElement.classList.add("started");
