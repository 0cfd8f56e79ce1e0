<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
  <context>
    <name>Vantrel</name>
    <message>
      <source>Skip</source>
      <translation>Überspringen</translation>
    </message>
    <message>
      <source>Converting...</source>
      <translation>Konvertiere...</translation>
    </message>
    <message>
      <source>Converting: </source>
      <translation>Konvertiere: </translation>
    </message>
    <message>
      <source>Source file does't exist.Skip all?</source>
      <translation>Die Quelldatei existiert nicht. Alle überspringen?</translation>
    </message>
    <message>
      <source>Source file does not exist. Skip all?</source>
      <translation>Die Quelldatei existiert nicht. Alle überspringen?</translation>
    </message>
    <message>
      <source>Can not open file:</source>
      <translation>Datei kann nicht geöffnet werden:</translation>
    </message>
    <message>
      <source>File name can't be empty</source>
      <translation>Der Dateiname darf nicht leer sein</translation>
    </message>
    <message>
      <source>Some output image(s) size exceeded 9999 x 9999 pixel, which may casue conversion failure.</source>
      <translation>Einige Ausgabebilder sind größer als 9999 x 9999 Pixel; die Konvertierung kann daran scheitern.</translation>
    </message>
    <message>
      <source>Click OK to continue or cancel the conversion.</source>
      <translation>Klicken Sie auf OK, um fortzufahren, oder brechen Sie die Konvertierung ab.</translation>
    </message>
    <message>
      <source>The file already exists</source>
      <translation>Die Datei existiert bereits</translation>
    </message>
    <message>
      <source>File already exists in conversion list</source>
      <translation>Die Datei ist bereits in der Konvertierungsliste</translation>
    </message>
    <message>
      <source>Analysing...</source>
      <translation>Analysiere...</translation>
    </message>
    <message>
      <source>Loading...</source>
      <translation>Lade...</translation>
    </message>
    <message>
      <source>Downloading...</source>
      <translation>Lade herunter...</translation>
    </message>
    <message>
      <source>Existing image</source>
      <translation>Vorhandenes Bild</translation>
    </message>
    <message>
      <source>Invalid image</source>
      <translation>Ungültiges Bild</translation>
    </message>
    <message>
      <source>File name can't be empty.</source>
      <translation>Der Dateiname darf nicht leer sein.</translation>
    </message>
    <message>
      <source>Can't overwrite file </source>
      <translation>Datei kann nicht überschrieben werden: </translation>
    </message>
    <message>
      <source>Click yes to rename this file, or no to skip this file.</source>
      <translation>Klicken Sie auf Ja, um diese Datei umzubenennen, oder auf Nein, um sie zu überspringen.</translation>
    </message>
    <message>
      <source>Please input valid output file name</source>
      <translation>Bitte geben Sie einen gültigen Ausgabedateinamen ein</translation>
    </message>
    <message>
      <source>Output file name can not contain any of the following characters: \/:*?</source>
      <translation>Der Ausgabedateiname darf keines der folgenden Zeichen enthalten: \/:*?</translation>
    </message>
    <message>
      <source>(True color, RGB)</source>
      <translation>(Echtfarben, RGB)</translation>
    </message>
    <message>
      <source>(Indexed)</source>
      <translation>(Indiziert)</translation>
    </message>
    <message>
      <source>(True color, RGBA)</source>
      <translation>(Echtfarben, RGBA)</translation>
    </message>
    <message>
      <source>(Only 16 or 256 color bitmap)</source>
      <translation>(Nur Bitmaps mit 16 oder 256 Farben)</translation>
    </message>
    <message>
      <source>Uncompressed</source>
      <translation>Unkomprimiert</translation>
    </message>
    <message>
      <source>(Only black/white images)</source>
      <translation>(Nur Schwarzweißbilder)</translation>
    </message>
    <message>
      <source>(Only color images)</source>
      <translation>(Nur Farbbilder)</translation>
    </message>
    <message>
      <source>compression</source>
      <translation>Kompression</translation>
    </message>
    <message>
      <source>(Black/white)</source>
      <translation>(Schwarzweiß)</translation>
    </message>
    <message>
      <source>(True color)</source>
      <translation>(Echtfarben)</translation>
    </message>
    <message>
      <source>Faster</source>
      <translation>Schneller</translation>
    </message>
    <message>
      <source>Normal</source>
      <translation>Normal</translation>
    </message>
    <message>
      <source>Max</source>
      <translation>Maximal</translation>
    </message>
    <message>
      <source>We recommend you change a directory to save image(s).</source>
      <translation>Wir empfehlen, die Bilder in einem anderen Ordner zu speichern.</translation>
    </message>
    <message>
      <source>The specified destination folder can't be empty.</source>
      <translation>Der Zielordner darf nicht leer sein.</translation>
    </message>
    <message>
      <source>Access is denied.</source>
      <translation>Zugriff verweigert.</translation>
    </message>
    <message>
      <source>The specified destination folder does not exist.</source>
      <translation>Der angegebene Zielordner existiert nicht.</translation>
    </message>
    <message>
      <source>Do you want to create it?</source>
      <translation>Möchten Sie ihn anlegen?</translation>
    </message>
    <message>
      <source>Failed to create specified folder.</source>
      <translation>Der angegebene Ordner konnte nicht angelegt werden.</translation>
    </message>
    <message>
      <source>%1 is invalid.</source>
      <translation type="obsolete">%1 ist ungültig.</translation>
    </message>
    <message>
      <source>Convert</source>
      <translation>Konvertieren</translation>
    </message>
    <message>
      <source>&amp;Destination Folder:</source>
      <translation>&amp;Zielordner:</translation>
    </message>
    <message>
      <source>&amp;Browse...</source>
      <translation>Du&amp;rchsuchen...</translation>
    </message>
    <message>
      <source>&amp;Open</source>
      <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
      <source>&amp;Save in the same folder as source</source>
      <translation>Im &amp;Ordner der Quelle speichern</translation>
    </message>
    <message>
      <source>&amp;Convert</source>
      <translation>&amp;Konvertieren</translation>
    </message>
    <message>
      <source>OK</source>
      <translation>OK</translation>
    </message>
    <message>
      <source>Homepage:</source>
      <translation>Homepage:</translation>
    </message>
    <message>
      <source>Support:</source>
      <translation>Support:</translation>
    </message>
    <message>
      <source>About </source>
      <translation>Über </translation>
    </message>
    <message>
      <source>Version %1(Build %2)</source>
      <translation>Version %1(Build %2)</translation>
    </message>
    <message>
      <source>Convertion Is Completed</source>
      <translation>Konvertierung abgeschlossen</translation>
    </message>
    <message>
      <source>Do you want to open the folder?</source>
      <translation>Möchten Sie den Ordner öffnen?</translation>
    </message>
    <message>
      <source>&amp;Don't show when conversion completed</source>
      <translation>Nach der Konvertierung nicht mehr &amp;anzeigen</translation>
    </message>
    <message>
      <source>&amp;Yes</source>
      <translation>&amp;Ja</translation>
    </message>
    <message>
      <source>&amp;No</source>
      <translation>&amp;Nein</translation>
    </message>
    <message>
      <source>%1/%2 image(s) are converted.</source>
      <translation>%1/%2 Bild(er) wurden konvertiert.</translation>
    </message>
    <message>
      <source>Can't Add These Images</source>
      <translation>Diese Bilder können nicht hinzugefügt werden</translation>
    </message>
    <message>
      <source>Can't add these images to image list.</source>
      <translation>Diese Bilder können nicht zur Bildliste hinzugefügt werden.</translation>
    </message>
    <message>
      <source>File name</source>
      <translation>Dateiname</translation>
    </message>
    <message>
      <source>Type</source>
      <translation>Art</translation>
    </message>
    <message>
      <source>Can't add this image to image list.</source>
      <translation>Dieses Bild kann nicht zur Bildliste hinzugefügt werden.</translation>
    </message>
    <message>
      <source>Can't Add This Image</source>
      <translation>Dieses Bild kann nicht hinzugefügt werden</translation>
    </message>
    <message>
      <source>Load From URL</source>
      <translation>Von URL laden</translation>
    </message>
    <message>
      <source>Insert image location</source>
      <translation>Bildadressen eingeben</translation>
    </message>
    <message>
      <source>Directionary:</source>
      <translation>Verzeichnis:</translation>
    </message>
    <message>
      <source>Cancel</source>
      <translation>Abbrechen</translation>
    </message>
    <message>
      <source>Select A Folder</source>
      <translation>Ordner wählen</translation>
    </message>
    <message>
      <source>Are you sure you want to stop converting?</source>
      <translation>Möchten Sie die Konvertierung wirklich abbrechen?</translation>
    </message>
    <message>
      <source>Such A File Already Exists</source>
      <translation>Eine solche Datei existiert bereits</translation>
    </message>
    <message>
      <source>&amp;Apply to all</source>
      <translation>&amp;Für alle übernehmen</translation>
    </message>
    <message>
      <source>&amp;Rename</source>
      <translation>&amp;Umbenennen</translation>
    </message>
    <message>
      <source>&amp;Overwrite</source>
      <translation>Über&amp;schreiben</translation>
    </message>
    <message>
      <source>&amp;Skip</source>
      <translation>Ü&amp;berspringen</translation>
    </message>
    <message>
      <source>New Folder</source>
      <translation>Neuer Ordner</translation>
    </message>
    <message>
      <source>&amp;Include sub-directory</source>
      <translation>&amp;Unterordner einbeziehen</translation>
    </message>
    <message>
      <source>&amp;New Folder</source>
      <translation>&amp;Neuer Ordner</translation>
    </message>
    <message>
      <source>Image List</source>
      <translation>Bildliste</translation>
    </message>
    <message>
      <source>Click here to add images</source>
      <translation>Klicken Sie hier, um Bilder hinzuzufügen</translation>
    </message>
    <message>
      <source>or drag&amp;drop your images here </source>
      <translation>oder ziehen Sie Ihre Bilder hierher </translation>
    </message>
    <message>
      <source>No images</source>
      <translation>Keine Bilder</translation>
    </message>
    <message>
      <source>%1 images</source>
      <translation>%1 Bilder</translation>
    </message>
    <message>
      <source>Select Language</source>
      <translation>Sprache wählen</translation>
    </message>
    <message>
      <source>&amp;Language:</source>
      <translation>&amp;Sprache:</translation>
    </message>
    <message>
      <source>&amp;File</source>
      <translation>&amp;Datei</translation>
    </message>
    <message>
      <source>&amp;Add</source>
      <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
      <source>Add &amp;Folder     </source>
      <translation>&amp;Ordner hinzufügen     </translation>
    </message>
    <message>
      <source>Add from &amp;URL</source>
      <translation>Von &amp;URL hinzufügen</translation>
    </message>
    <message>
      <source>Remove         </source>
      <translation>Entfernen         </translation>
    </message>
    <message>
      <source>&amp;Remove All   </source>
      <translation>&amp;Alle entfernen   </translation>
    </message>
    <message>
      <source>Convert &amp;to</source>
      <translation>Konvertieren &amp;nach</translation>
    </message>
    <message>
      <source>Options</source>
      <translation>Optionen</translation>
    </message>
    <message>
      <source>Always show conversion completed dialog</source>
      <translation>Abschlussmeldung der Konvertierung immer anzeigen</translation>
    </message>
    <message>
      <source>Select Language...</source>
      <translation>Sprache wählen...</translation>
    </message>
    <message>
      <source>Ex&amp;it</source>
      <translation>&amp;Beenden</translation>
    </message>
    <message>
      <source>&amp;Help</source>
      <translation>&amp;Hilfe</translation>
    </message>
    <message>
      <source>Help</source>
      <translation>Hilfe</translation>
    </message>
    <message>
      <source>Submit Feedback</source>
      <translation>Rückmeldung senden</translation>
    </message>
    <message>
      <source>Home Page</source>
      <translation>Homepage</translation>
    </message>
    <message>
      <source>About</source>
      <translation>Über</translation>
    </message>
    <message>
      <source>Resize</source>
      <translation>Größe</translation>
    </message>
    <message>
      <source>Watermark</source>
      <translation>Wasserzeichen</translation>
    </message>
    <message>
      <source>Rename</source>
      <translation>Umbenennen</translation>
    </message>
    <message>
      <source>Corrections</source>
      <translation>Korrekturen</translation>
    </message>
    <message>
      <source>Border</source>
      <translation>Rahmen</translation>
    </message>
    <message>
      <source>Crop</source>
      <translation>Zuschneiden</translation>
    </message>
    <message>
      <source>Select images</source>
      <translation>Bilder wählen</translation>
    </message>
    <message>
      <source>The destination folder does't exist.</source>
      <translation>Der Zielordner existiert nicht.</translation>
    </message>
    <message>
      <source>Invalid program data.</source>
      <translation>Ungültige Programmdaten.</translation>
    </message>
    <message>
      <source>Can't open URL:%1</source>
      <translation>URL kann nicht geöffnet werden:%1</translation>
    </message>
    <message>
      <source>No translations are installed.</source>
      <translation>Es sind keine Übersetzungen installiert.</translation>
    </message>
    <message>
      <source>The translation cannot be loaded.</source>
      <translation>Die Übersetzung kann nicht geladen werden.</translation>
    </message>
    <message>
      <source>Format</source>
      <translation>Format</translation>
    </message>
    <message>
      <source>Advanced</source>
      <translation>Erweitert</translation>
    </message>
    <message>
      <source>Simple</source>
      <translation>Einfach</translation>
    </message>
    <message>
      <source>&amp;Quality:</source>
      <translation>&amp;Qualität:</translation>
    </message>
    <message>
      <source>S&amp;mooth:</source>
      <translation>&amp;Glätten:</translation>
    </message>
    <message>
      <source>Progressive</source>
      <translation>Progressiv</translation>
    </message>
    <message>
      <source>Optimize huffman codes</source>
      <translation>Huffman-Codes optimieren</translation>
    </message>
    <message>
      <source>Save EXIF, if exist</source>
      <translation>EXIF speichern, falls vorhanden</translation>
    </message>
    <message>
      <source>Save IPTC, if exist</source>
      <translation>IPTC speichern, falls vorhanden</translation>
    </message>
    <message>
      <source>In one document</source>
      <translation>In einem Dokument</translation>
    </message>
    <message>
      <source>None</source>
      <translation>Keine</translation>
    </message>
    <message>
      <source>File &amp;Name:</source>
      <translation>Datei&amp;name:</translation>
    </message>
    <message>
      <source>Co&amp;mpression:</source>
      <translation>Ko&amp;mpression:</translation>
    </message>
    <message>
      <source>Pa&amp;ge Size:</source>
      <translation>Seiten&amp;größe:</translation>
    </message>
    <message>
      <source>Lev&amp;el:</source>
      <translation>S&amp;tufe:</translation>
    </message>
    <message>
      <source>Colo&amp;r Depth:</source>
      <translation>&amp;Farbtiefe:</translation>
    </message>
    <message>
      <source>Animated Gif</source>
      <translation>Animiertes GIF</translation>
    </message>
    <message>
      <source>Fr&amp;ame:</source>
      <translation>&amp;Bild:</translation>
    </message>
    <message>
      <source>Interlaced</source>
      <translation>Zeilensprung</translation>
    </message>
    <message>
      <source>(No compression)</source>
      <translation>(Keine Kompression)</translation>
    </message>
    <message>
      <source>(Best compression)</source>
      <translation>(Beste Kompression)</translation>
    </message>
    <message>
      <source>F&amp;ilter:</source>
      <translation>F&amp;ilter:</translation>
    </message>
    <message>
      <source>This format has no options.</source>
      <translation>Dieses Format hat keine Optionen.</translation>
    </message>
    <message>
      <source>AutoSize</source>
      <translation>Automatische Größe</translation>
    </message>
    <message>
      <source>256 Colors</source>
      <translation>256 Farben</translation>
    </message>
    <message>
      <source>Untitled</source>
      <translation>Unbenannt</translation>
    </message>
    <message>
      <source>There must be one format of size at least.</source>
      <translation>Mindestens eine Größe muss gewählt sein.</translation>
    </message>
    <message>
      <source>These settings are not available in this version.</source>
      <translation type="obsolete">Diese Einstellungen sind in dieser Version nicht verfügbar.</translation>
    </message>
    <message>
      <source>&amp;Profile:</source>
      <translation>&amp;Profil:</translation>
    </message>
    <message>
      <source>Sa&amp;ve Profile</source>
      <translation>Profil &amp;speichern</translation>
    </message>
    <message>
      <source>De&amp;lete Profile</source>
      <translation>Profil &amp;löschen</translation>
    </message>
    <message>
      <source>Custom</source>
      <translation>Benutzerdefiniert</translation>
    </message>
    <message>
      <source>Formats</source>
      <translation>Formate</translation>
    </message>
    <message>
      <source>Task</source>
      <translation>Aufgabe</translation>
    </message>
    <message>
      <source>Can't load %1</source>
      <translation type="obsolete">%1 kann nicht geladen werden</translation>
    </message>
    <message>
      <source>Convert with u00ab%1u00bb</source>
      <translation type="obsolete" />
    </message>
    <message>
      <source>not enough memory to process the picture</source>
      <translation>nicht genug Speicher, um das Bild zu verarbeiten</translation>
    </message>
    <message>
      <source>These resize preset files could not be read and were left out:</source>
      <translation>Diese Vorgabedateien für die Größe konnten nicht gelesen werden und wurden ausgelassen:</translation>
    </message>
    <message>
      <source>Init Data...</source>
      <translation>Initialisiere Daten...</translation>
    </message>
    <message>
      <source>There is no profile number "%1": %2 profile(s) are stored in %3.</source>
      <translation>Es gibt kein Profil Nummer "%1": in %3 sind %2 Profil(e) gespeichert.</translation>
    </message>
    <message>
      <source>No files were given to convert.</source>
      <translation>Es wurden keine Dateien zum Konvertieren angegeben.</translation>
    </message>
    <message>
      <source>Open Folder Failed</source>
      <translation>Ordner konnte nicht geöffnet werden</translation>
    </message>
    <message>
      <source>"%1" is not a whole number (attribute "%2")</source>
      <translation>"%1" ist keine ganze Zahl (Attribut "%2")</translation>
    </message>
    <message>
      <source>%1 is outside %2..%3 (attribute "%4")</source>
      <translation>%1 liegt außerhalb von %2..%3 (Attribut "%4")</translation>
    </message>
    <message>
      <source>line %1: %2</source>
      <translation>Zeile %1: %2</translation>
    </message>
    <message>
      <source>Cannot create the folder %1</source>
      <translation>Der Ordner %1 kann nicht angelegt werden</translation>
    </message>
    <message>
      <source>(Preserve hard edges)</source>
      <translation>(Harte Kanten erhalten)</translation>
    </message>
    <message>
      <source>(For smooth gradients)</source>
      <translation>(Für weiche Verläufe)</translation>
    </message>
    <message>
      <source>pixel</source>
      <translation>Pixel</translation>
    </message>
    <message>
      <source>inches</source>
      <translation>Zoll</translation>
    </message>
    <message>
      <source>mm</source>
      <translation>mm</translation>
    </message>
    <message>
      <source>Fit</source>
      <translation>Einpassen</translation>
    </message>
    <message>
      <source>Stretch</source>
      <translation>Strecken</translation>
    </message>
    <message>
      <source>Center</source>
      <translation>Zentriert</translation>
    </message>
    <message>
      <source>Enlarge or reduce</source>
      <translation>Vergrößern oder verkleinern</translation>
    </message>
    <message>
      <source>Only enlarge</source>
      <translation>Nur vergrößern</translation>
    </message>
    <message>
      <source>Only reduce</source>
      <translation>Nur verkleinern</translation>
    </message>
    <message>
      <source>percent</source>
      <translation>Prozent</translation>
    </message>
    <message>
      <source>Can't load program data.</source>
      <translation>Programmdaten können nicht geladen werden.</translation>
    </message>
    <message>
      <source>Check file "%1" exists.</source>
      <translation>Prüfen Sie, ob die Datei "%1" existiert.</translation>
    </message>
    <message>
      <source>Can't load image filter.</source>
      <translation>Bildfilter kann nicht geladen werden.</translation>
    </message>
    <message>
      <source>Top Left</source>
      <translation>Oben links</translation>
    </message>
    <message>
      <source>Top Center</source>
      <translation>Oben Mitte</translation>
    </message>
    <message>
      <source>Top Right</source>
      <translation>Oben rechts</translation>
    </message>
    <message>
      <source>Center Left</source>
      <translation>Mitte links</translation>
    </message>
    <message>
      <source>Center Right</source>
      <translation>Mitte rechts</translation>
    </message>
    <message>
      <source>Bottom Left</source>
      <translation>Unten links</translation>
    </message>
    <message>
      <source>Bottom Center</source>
      <translation>Unten Mitte</translation>
    </message>
    <message>
      <source>Bottom Right</source>
      <translation>Unten rechts</translation>
    </message>
    <message>
      <source>Manual</source>
      <translation>Manuell</translation>
    </message>
    <message>
      <source>Tile</source>
      <translation>Kacheln</translation>
    </message>
    <message>
      <source>Left</source>
      <translation>Links</translation>
    </message>
    <message>
      <source>Right</source>
      <translation>Rechts</translation>
    </message>
    <message>
      <source>Square</source>
      <translation>Quadrat</translation>
    </message>
    <message>
      <source>Wide Screen</source>
      <translation>Breitbild</translation>
    </message>
    <message>
      <source>Landscape</source>
      <translation>Querformat</translation>
    </message>
    <message>
      <source>Portait </source>
      <translation>Hochformat </translation>
    </message>
    <message>
      <source>Save Profile</source>
      <translation>Profil speichern</translation>
    </message>
    <message>
      <source>Profile &amp;Name :</source>
      <translation>Profil&amp;name :</translation>
    </message>
    <message>
      <source>Profile name can't be empty</source>
      <translation>Der Profilname darf nicht leer sein</translation>
    </message>
    <message>
      <source>The profile name is to long.</source>
      <translation>Der Profilname ist zu lang.</translation>
    </message>
    <message>
      <source>Try a shorter name.</source>
      <translation>Versuchen Sie einen kürzeren Namen.</translation>
    </message>
    <message>
      <source>Profile Already Exists</source>
      <translation>Profil existiert bereits</translation>
    </message>
    <message>
      <source>The profile already exists</source>
      <translation>Das Profil existiert bereits</translation>
    </message>
    <message>
      <source>Overwrite</source>
      <translation type="obsolete">Überschreiben</translation>
    </message>
    <message>
      <source>Failed to save profile</source>
      <translation>Profil konnte nicht gespeichert werden</translation>
    </message>
    <message>
      <source>Are you sure to remove the profile?</source>
      <translation>Möchten Sie das Profil wirklich entfernen?</translation>
    </message>
    <message>
      <source>Convert with «%1»</source>
      <translation>Mit «%1» konvertieren</translation>
    </message>
    <message>
      <source>Rotating...</source>
      <translation>Drehen...</translation>
    </message>
    <message>
      <source>Name</source>
      <translation>Name</translation>
    </message>
    <message>
      <source>Date Modified</source>
      <translation>Änderungsdatum</translation>
    </message>
    <message>
      <source>Size</source>
      <translation>Größe</translation>
    </message>
    <message>
      <source>Ascending</source>
      <translation>Aufsteigend</translation>
    </message>
    <message>
      <source>Descending</source>
      <translation>Absteigend</translation>
    </message>
    <message>
      <source>Add images</source>
      <translation>Bilder hinzufügen</translation>
    </message>
    <message>
      <source>Remove images</source>
      <translation>Bilder entfernen</translation>
    </message>
    <message>
      <source>Sort by</source>
      <translation>Sortieren nach</translation>
    </message>
    <message>
      <source>Move Forward</source>
      <translation>Nach vorn</translation>
    </message>
    <message>
      <source>Move Backward</source>
      <translation>Nach hinten</translation>
    </message>
    <message>
      <source>Rotate Left</source>
      <translation>Links drehen</translation>
    </message>
    <message>
      <source>Rotate Right</source>
      <translation>Rechts drehen</translation>
    </message>
    <message>
      <source>Rotate All</source>
      <translation>Alle drehen</translation>
    </message>
    <message>
      <source>Add</source>
      <translation>Hinzufügen</translation>
    </message>
    <message>
      <source>Add Folder</source>
      <translation>Ordner hinzufügen</translation>
    </message>
    <message>
      <source>Add form URL</source>
      <translation>Von URL hinzufügen</translation>
    </message>
    <message>
      <source>Remove</source>
      <translation>Entfernen</translation>
    </message>
    <message>
      <source>Remove All</source>
      <translation>Alle entfernen</translation>
    </message>
    <message>
      <source>Rotate 180 degree</source>
      <translation>Um 180 Grad drehen</translation>
    </message>
    <message>
      <source>Preview</source>
      <translation>Vorschau</translation>
    </message>
    <message>
      <source>Show Preview Mode</source>
      <translation>Vorschau zeigen</translation>
    </message>
    <message>
      <source>Show Thumbnail Mode</source>
      <translation>Miniaturen zeigen</translation>
    </message>
    <message>
      <source>Thumbnail</source>
      <translation>Miniaturen</translation>
    </message>
    <message>
      <source>this build cannot write %1 documents</source>
      <translation>dieses Programm kann keine %1-Dokumente schreiben</translation>
    </message>
    <message>
      <source>there is not enough memory for the animation frame</source>
      <translation>es ist nicht genug Speicher für das Animationsbild da</translation>
    </message>
    <message>
      <source>no picture could be added, so nothing was written</source>
      <translation>kein Bild konnte hinzugefügt werden, daher wurde nichts geschrieben</translation>
    </message>
    <message>
      <source>Output file name: %1</source>
      <translation>Name der Ausgabedatei: %1</translation>
    </message>
    <message>
      <source>Output image size: %1x%2 pixel</source>
      <translation>Größe des Ausgabebildes: %1x%2 Pixel</translation>
    </message>
    <message>
      <source>The profile "%1" can't be read:</source>
      <translation>Das Profil "%1" kann nicht gelesen werden:</translation>
    </message>
    <message>
      <source>"%1" is not a valid date and time</source>
      <translation>"%1" ist kein gültiges Datum mit Uhrzeit</translation>
    </message>
    <message>
      <source>Can't build the output name of "%1": %2.</source>
      <translation>Der Ausgabename von "%1" kann nicht gebildet werden: %2.</translation>
    </message>
    <message>
      <source>Counter</source>
      <translation>Zähler</translation>
    </message>
    <message>
      <source>{Original_Name}</source>
      <translation>{Original_Name}</translation>
    </message>
    <message>
      <source>Original Name</source>
      <translation>Originalname</translation>
    </message>
    <message>
      <source>{Counter}</source>
      <translation>{Counter}</translation>
    </message>
    <message>
      <source>{TIME_Date}</source>
      <translation>{TIME_Date}</translation>
    </message>
    <message>
      <source>Date(MM-DD-YY)</source>
      <translation>Datum(MM-TT-JJ)</translation>
    </message>
    <message>
      <source>{TIME_Year}</source>
      <translation>{TIME_Year}</translation>
    </message>
    <message>
      <source>Year</source>
      <translation>Jahr</translation>
    </message>
    <message>
      <source>{TIME_Month}</source>
      <translation>{TIME_Month}</translation>
    </message>
    <message>
      <source>Month</source>
      <translation>Monat</translation>
    </message>
    <message>
      <source>{TIME_Day}</source>
      <translation>{TIME_Day}</translation>
    </message>
    <message>
      <source>Day</source>
      <translation>Tag</translation>
    </message>
    <message>
      <source>{EXIF_Model}</source>
      <translation>{EXIF_Model}</translation>
    </message>
    <message>
      <source>EXIF Model</source>
      <translation>EXIF Kameramodell</translation>
    </message>
    <message>
      <source>{EXIF_Software}</source>
      <translation>{EXIF_Software}</translation>
    </message>
    <message>
      <source>EXIF Software</source>
      <translation>EXIF Software</translation>
    </message>
    <message>
      <source>{EXIF_ExposureTime}</source>
      <translation>{EXIF_ExposureTime}</translation>
    </message>
    <message>
      <source>EXIF ExposureTime</source>
      <translation>EXIF Belichtungszeit</translation>
    </message>
    <message>
      <source>{EXIF_FNumber}</source>
      <translation>{EXIF_FNumber}</translation>
    </message>
    <message>
      <source>EXIF FNumber</source>
      <translation>EXIF Blendenzahl</translation>
    </message>
    <message>
      <source>{EXIF_DateOriginal}</source>
      <translation>{EXIF_DateOriginal}</translation>
    </message>
    <message>
      <source>EXIF DateOriginal</source>
      <translation>EXIF Aufnahmedatum</translation>
    </message>
    <message>
      <source>{EXIF_TimeOriginal}</source>
      <translation>{EXIF_TimeOriginal}</translation>
    </message>
    <message>
      <source>EXIF TimeOriginal</source>
      <translation>EXIF Aufnahmezeit</translation>
    </message>
    <message>
      <source>{EXIF_FocalLength}</source>
      <translation>{EXIF_FocalLength}</translation>
    </message>
    <message>
      <source>EXIF FocalLength</source>
      <translation>EXIF Brennweite</translation>
    </message>
    <message>
      <source>{IMAGE_Width}</source>
      <translation>{IMAGE_Width}</translation>
    </message>
    <message>
      <source>Source Image Width</source>
      <translation>Breite des Quellbildes</translation>
    </message>
    <message>
      <source>{IMAGE_Height}</source>
      <translation>{IMAGE_Height}</translation>
    </message>
    <message>
      <source>Source Image Height</source>
      <translation>Höhe des Quellbildes</translation>
    </message>
    <message>
      <source>{IMAGE_BitDepth}</source>
      <translation>{IMAGE_BitDepth}</translation>
    </message>
    <message>
      <source>Source Image BitDepth</source>
      <translation>Bittiefe des Quellbildes</translation>
    </message>
    <message>
      <source>{IMAGE_DPI}</source>
      <translation>{IMAGE_DPI}</translation>
    </message>
    <message>
      <source>Source Image DPI</source>
      <translation>DPI des Quellbildes</translation>
    </message>
    <message>
      <source>{IMAGE_CreateDate}</source>
      <translation>{IMAGE_CreateDate}</translation>
    </message>
    <message>
      <source>Source Image CreateDate</source>
      <translation>Erstelldatum des Quellbildes</translation>
    </message>
    <message>
      <source>{IMAGE_ModifiedDate}</source>
      <translation>{IMAGE_ModifiedDate}</translation>
    </message>
    <message>
      <source>Source Image ModifiedDate</source>
      <translation>Änderungsdatum des Quellbildes</translation>
    </message>
    <message>
      <source>{IMAGE_DstSize}</source>
      <translation>{IMAGE_DstSize}</translation>
    </message>
    <message>
      <source>Destionation Image Size</source>
      <translation>Größe des Zielbildes</translation>
    </message>
    <message>
      <source>{IMAGE_DstWidth}</source>
      <translation>{IMAGE_DstWidth}</translation>
    </message>
    <message>
      <source>Destionation Image Width</source>
      <translation>Breite des Zielbildes</translation>
    </message>
    <message>
      <source>{IMage_DstHeight}</source>
      <translation>{IMage_DstHeight}</translation>
    </message>
    <message>
      <source>Destionation Image Height</source>
      <translation>Höhe des Zielbildes</translation>
    </message>
    <message>
      <source>Original Name + Counter</source>
      <translation>Originalname + Zähler</translation>
    </message>
    <message>
      <source>%1 of %2</source>
      <translation>%1 von %2</translation>
    </message>
    <message>
      <source>Time left: %1</source>
      <translation>Restzeit: %1</translation>
    </message>
    <message>
      <source>Home</source>
      <translation>Persönlicher Ordner</translation>
    </message>
    <message>
      <source>Pictures</source>
      <translation>Bilder</translation>
    </message>
    <message>
      <source>Desktop</source>
      <translation>Schreibtisch</translation>
    </message>
    <message>
      <source>File System</source>
      <translation>Dateisystem</translation>
    </message>
    <message>
      <source>Folder:</source>
      <translation>Ordner:</translation>
    </message>
    <message>
      <source>The folder "%1" does not exist.</source>
      <translation>Der Ordner "%1" existiert nicht.</translation>
    </message>
    <message>
      <source>Black</source>
      <translation>Schwarz</translation>
    </message>
    <message>
      <source>Maroon</source>
      <translation>Kastanienbraun</translation>
    </message>
    <message>
      <source>Green</source>
      <translation>Grün</translation>
    </message>
    <message>
      <source>Olive</source>
      <translation>Oliv</translation>
    </message>
    <message>
      <source>Navy</source>
      <translation>Marineblau</translation>
    </message>
    <message>
      <source>Purple</source>
      <translation>Violett</translation>
    </message>
    <message>
      <source>Teal</source>
      <translation>Blaugrün</translation>
    </message>
    <message>
      <source>Gray</source>
      <translation>Grau</translation>
    </message>
    <message>
      <source>Silver</source>
      <translation>Silber</translation>
    </message>
    <message>
      <source>Red</source>
      <translation>Rot</translation>
    </message>
    <message>
      <source>Lime</source>
      <translation>Hellgrün</translation>
    </message>
    <message>
      <source>Yellow</source>
      <translation>Gelb</translation>
    </message>
    <message>
      <source>Blue</source>
      <translation>Blau</translation>
    </message>
    <message>
      <source>Fuchsia</source>
      <translation>Magenta</translation>
    </message>
    <message>
      <source>Aqua</source>
      <translation>Cyan</translation>
    </message>
    <message>
      <source>White</source>
      <translation>Weiß</translation>
    </message>
    <message>
      <source>Enable</source>
      <translation>Aktivieren</translation>
    </message>
    <message>
      <source>Border Color:</source>
      <translation>Rahmenfarbe:</translation>
    </message>
    <message>
      <source>Border Width:</source>
      <translation>Rahmenbreite:</translation>
    </message>
    <message>
      <source>Left:</source>
      <translation>Links:</translation>
    </message>
    <message>
      <source>Right:</source>
      <translation>Rechts:</translation>
    </message>
    <message>
      <source>Top:</source>
      <translation>Oben:</translation>
    </message>
    <message>
      <source>Bottom:</source>
      <translation>Unten:</translation>
    </message>
    <message>
      <source>Unit:</source>
      <translation>Einheit:</translation>
    </message>
    <message>
      <source>Color</source>
      <translation>Farbe</translation>
    </message>
    <message>
      <source>Brightness:</source>
      <translation>Helligkeit:</translation>
    </message>
    <message>
      <source>Contrast:</source>
      <translation>Kontrast:</translation>
    </message>
    <message>
      <source>Saturation:</source>
      <translation>Sättigung:</translation>
    </message>
    <message>
      <source>Sharpen/Blur:</source>
      <translation>Schärfen/Weichzeichnen:</translation>
    </message>
    <message>
      <source>Left sharpens, right blurs</source>
      <translation>Links schärft, rechts zeichnet weich</translation>
    </message>
    <message>
      <source>Original Photo</source>
      <translation>Originalfoto</translation>
    </message>
    <message>
      <source>Grayscale</source>
      <translation>Graustufen</translation>
    </message>
    <message>
      <source>Effect:</source>
      <translation>Effekt:</translation>
    </message>
    <message>
      <source>Reset</source>
      <translation>Zurücksetzen</translation>
    </message>
    <message>
      <source>Effect: GrayScale</source>
      <translation>Effekt: Graustufen</translation>
    </message>
    <message>
      <source>Auto</source>
      <translation>Automatisch</translation>
    </message>
    <message>
      <source>Crop Ratio:</source>
      <translation>Seitenverhältnis:</translation>
    </message>
    <message>
      <source>Crop Orientation:</source>
      <translation>Ausrichtung:</translation>
    </message>
    <message>
      <source>Width:</source>
      <translation>Breite:</translation>
    </message>
    <message>
      <source>Height:</source>
      <translation>Höhe:</translation>
    </message>
    <message>
      <source>Top</source>
      <translation>Oben</translation>
    </message>
    <message>
      <source>Width</source>
      <translation>Breite</translation>
    </message>
    <message>
      <source>Height</source>
      <translation>Höhe</translation>
    </message>
    <message>
      <source>Ratio</source>
      <translation>Verhältnis</translation>
    </message>
    <message>
      <source>Orientation</source>
      <translation>Ausrichtung</translation>
    </message>
    <message>
      <source>Preset:</source>
      <translation>Vorgabe:</translation>
    </message>
    <message>
      <source>Insert a wildcard</source>
      <translation>Platzhalter einfügen</translation>
    </message>
    <message>
      <source>Pattern:</source>
      <translation>Muster:</translation>
    </message>
    <message>
      <source>Output name:</source>
      <translation>Ausgabename:</translation>
    </message>
    <message>
      <source>By Size</source>
      <translation>Nach Größe</translation>
    </message>
    <message>
      <source>By Percent</source>
      <translation>Nach Prozent</translation>
    </message>
    <message>
      <source>Preset Size:</source>
      <translation>Vorgabegröße:</translation>
    </message>
    <message>
      <source>Size:</source>
      <translation>Größe:</translation>
    </message>
    <message>
      <source>Resolution:</source>
      <translation>Auflösung:</translation>
    </message>
    <message>
      <source>Background</source>
      <translation>Hintergrund</translation>
    </message>
    <message>
      <source>Mode:</source>
      <translation>Modus:</translation>
    </message>
    <message>
      <source>Preserve aspect ratio</source>
      <translation>Seitenverhältnis beibehalten</translation>
    </message>
    <message>
      <source>Switch width and height to match long side</source>
      <translation>Breite und Höhe tauschen, passend zur langen Seite</translation>
    </message>
    <message>
      <source>Policy:</source>
      <translation>Regel:</translation>
    </message>
    <message>
      <source>Resample Filter:</source>
      <translation>Skalierungsfilter:</translation>
    </message>
    <message>
      <source>Percent:</source>
      <translation>Prozent:</translation>
    </message>
    <message>
      <source>Image Watermark</source>
      <translation>Bildwasserzeichen</translation>
    </message>
    <message>
      <source>Text Watermark</source>
      <translation>Textwasserzeichen</translation>
    </message>
    <message>
      <source>OffsetX:</source>
      <translation>Versatz X:</translation>
    </message>
    <message>
      <source>OffsetY:</source>
      <translation>Versatz Y:</translation>
    </message>
    <message>
      <source>Size in percent of the picture</source>
      <translation>Größe in Prozent des Bildes</translation>
    </message>
    <message>
      <source>Align</source>
      <translation>Ausrichtung</translation>
    </message>
    <message>
      <source>Opacity:</source>
      <translation>Deckkraft:</translation>
    </message>
    <message>
      <source>Rotate:</source>
      <translation>Drehen:</translation>
    </message>
    <message>
      <source>Repeat the watermark over the whole picture</source>
      <translation>Das Wasserzeichen über das ganze Bild wiederholen</translation>
    </message>
    <message>
      <source>Gap:</source>
      <translation>Abstand:</translation>
    </message>
    <message>
      <source>Browse..</source>
      <translation>Durchsuchen..</translation>
    </message>
    <message>
      <source>Image:</source>
      <translation>Bild:</translation>
    </message>
    <message>
      <source>All</source>
      <translation>Alle</translation>
    </message>
    <message>
      <source>GIF Image</source>
      <translation>GIF-Bild</translation>
    </message>
    <message>
      <source>Portable Network Graphics</source>
      <translation>Portable Network Graphics</translation>
    </message>
    <message>
      <source>JPEG Image File</source>
      <translation>JPEG-Bilddatei</translation>
    </message>
    <message>
      <source>Bitmaps</source>
      <translation>Bitmaps</translation>
    </message>
    <message>
      <source>TIFF Images</source>
      <translation>TIFF-Bilder</translation>
    </message>
    <message>
      <source>Icons</source>
      <translation>Symbole</translation>
    </message>
    <message>
      <source>the file does not exist</source>
      <translation>die Datei existiert nicht</translation>
    </message>
    <message>
      <source>the file holds no picture</source>
      <translation>die Datei enthält kein Bild</translation>
    </message>
    <message>
      <source>Select an image</source>
      <translation>Bild wählen</translation>
    </message>
    <message>
      <source>Invalid image, please choose a vaild image and try again.</source>
      <translation>Ungültiges Bild. Bitte wählen Sie ein gültiges Bild und versuchen Sie es erneut.</translation>
    </message>
    <message>
      <source>Insert a wildcard or a symbol</source>
      <translation>Platzhalter oder Symbol einfügen</translation>
    </message>
    <message>
      <source>Text:</source>
      <translation>Text:</translation>
    </message>
    <message>
      <source>degree(°)</source>
      <translation>Grad(°)</translation>
    </message>
    <message>
      <source>Font</source>
      <translation>Schrift</translation>
    </message>
    <message>
      <source>Edge</source>
      <translation>Kontur</translation>
    </message>
    <message>
      <source>Shadow</source>
      <translation>Schatten</translation>
    </message>
    <message>
      <source>Cut(&amp;T)</source>
      <translation>Ausschneiden(&amp;T)</translation>
    </message>
    <message>
      <source>Copy(&amp;C)</source>
      <translation>Kopieren(&amp;C)</translation>
    </message>
    <message>
      <source>Paste(&amp;P)</source>
      <translation>Einfügen(&amp;P)</translation>
    </message>
    <message>
      <source>Font:</source>
      <translation>Schrift:</translation>
    </message>
    <message>
      <source>Color:</source>
      <translation>Farbe:</translation>
    </message>
    <message>
      <source>The font "%1" is not installed; the text is drawn with "%2".</source>
      <translation>Die Schrift "%1" ist nicht installiert; der Text wird mit "%2" gezeichnet.</translation>
    </message>
    <message>
      <source>Enabled</source>
      <translation>Aktiviert</translation>
    </message>
    <message>
      <source>Thickness:</source>
      <translation>Stärke:</translation>
    </message>
    <message>
      <source>Angle:</source>
      <translation>Winkel:</translation>
    </message>
    <message>
      <source>Distance:</source>
      <translation>Abstand:</translation>
    </message>
    <message>
      <source>Blur:</source>
      <translation>Weichzeichnen:</translation>
    </message>
    <message>
      <source>Image</source>
      <translation>Bild</translation>
    </message>
    <message>
      <source>Text</source>
      <translation>Text</translation>
    </message>
    <message>
      <source>Copyright</source>
      <translation>Copyright</translation>
    </message>
    <message>
      <source>Registered</source>
      <translation>Eingetragene Marke</translation>
    </message>
    <message>
      <source>Trademark</source>
      <translation>Marke</translation>
    </message>
    <message>
      <source>Special Symbol</source>
      <translation>Sonderzeichen</translation>
    </message>
    <message>
      <source>The profile folder %1 cannot be used.</source>
      <translation>Der Profilordner %1 kann nicht verwendet werden.</translation>
    </message>
    <message>
      <source>Nearest</source>
      <translation>Nächster Nachbar</translation>
    </message>
    <message>
      <source>Bicubic</source>
      <translation>Bikubisch</translation>
    </message>
    <message>
      <source>inch</source>
      <translation>Zoll</translation>
    </message>
    <message>
      <source>Bottom</source>
      <translation>Unten</translation>
    </message>
    <message>
      <source>Brightness</source>
      <translation>Helligkeit</translation>
    </message>
    <message>
      <source>Contrast</source>
      <translation>Kontrast</translation>
    </message>
    <message>
      <source>Saturation</source>
      <translation>Sättigung</translation>
    </message>
    <message>
      <source>Blur</source>
      <translation>Weichzeichnen</translation>
    </message>
    <message>
      <source>Sharpen</source>
      <translation>Schärfen</translation>
    </message>
    <message>
      <source>Horizontal</source>
      <translation>Horizontal</translation>
    </message>
    <message>
      <source>Vertical</source>
      <translation>Vertikal</translation>
    </message>
    <message>
      <source>To Jpeg</source>
      <translation>In Jpeg</translation>
    </message>
    <message>
      <source>To Bmp</source>
      <translation>In Bmp</translation>
    </message>
    <message>
      <source>To Png</source>
      <translation>In Png</translation>
    </message>
    <message>
      <source>To Pdf</source>
      <translation>In Pdf</translation>
    </message>
    <message>
      <source>To Tga</source>
      <translation>In Tga</translation>
    </message>
    <message>
      <source>To Tiff</source>
      <translation>In Tiff</translation>
    </message>
    <message>
      <source>To Gif</source>
      <translation>In Gif</translation>
    </message>
    <message>
      <source>To Psd</source>
      <translation>In Psd</translation>
    </message>
    <message>
      <source>To Pcx</source>
      <translation>In Pcx</translation>
    </message>
    <message>
      <source>To Ico</source>
      <translation>In Ico</translation>
    </message>
    <message>
      <source>Thumbnail 160 x 160</source>
      <translation>Vorschaubild 160 x 160</translation>
    </message>
    <message>
      <source>E-mail 640 x 480</source>
      <translation>E-Mail 640 x 480</translation>
    </message>
    <message>
      <source>Web 1024 x 768</source>
      <translation>Web 1024 x 768</translation>
    </message>
    <message>
      <source>Full HD 1920 x 1080</source>
      <translation>Full HD 1920 x 1080</translation>
    </message>
    <message>
      <source>4K UHD 3840 x 2160</source>
      <translation>4K UHD 3840 x 2160</translation>
    </message>
    <message>
      <source>Square post 1080 x 1080</source>
      <translation>Quadratischer Beitrag 1080 x 1080</translation>
    </message>
    <message>
      <source>Print 6 x 4 inches</source>
      <translation>Druck 6 x 4 Zoll</translation>
    </message>
    <message>
      <source>Print A4 210 x 297 mm</source>
      <translation>Druck A4 210 x 297 mm</translation>
    </message>
    <message>
      <source>the source file was removed during the run</source>
      <translation>die Quelldatei wurde während des Laufs entfernt</translation>
    </message>
    <message>
      <source>These files appeared while the conversion ran and were kept; the new pictures were written under other names:</source>
      <translation>Diese Dateien sind während der Konvertierung entstanden und wurden behalten; die neuen Bilder wurden unter anderen Namen geschrieben:</translation>
    </message>
    <message>
      <source>Keep all metadata</source>
      <translation>Alle Metadaten behalten</translation>
    </message>
    <message>
      <source>Remove all metadata</source>
      <translation>Alle Metadaten entfernen</translation>
    </message>
    <message>
      <source>Remove location and personal fields</source>
      <translation>Standort und persönliche Angaben entfernen</translation>
    </message>
    <message>
      <source>&amp;Keep the folder structure</source>
      <translation>Ordnerstruktur &amp;beibehalten</translation>
    </message>
    <message>
      <source>The pictures of a folder added with its sub-folders go into the same sub-folders of the destination folder.</source>
      <translation>Die Bilder eines mit Unterordnern hinzugefügten Ordners kommen in dieselben Unterordner des Zielordners.</translation>
    </message>
    <message>
      <source>Images Not Converted</source>
      <translation>Nicht konvertierte Bilder</translation>
    </message>
    <message>
      <source>These images could not be converted:</source>
      <translation>Diese Bilder konnten nicht konvertiert werden:</translation>
    </message>
    <message>
      <source>Reason</source>
      <translation>Grund</translation>
    </message>
    <message>
      <source>Me&amp;tadata:</source>
      <translation>Me&amp;tadaten:</translation>
    </message>
    <message>
      <source>Color pictures are written in black and white (1 bit) with this scheme.</source>
      <translation>Farbbilder werden mit diesem Verfahren schwarz-weiß (1 Bit) geschrieben.</translation>
    </message>
    <message>
      <source>Lossless</source>
      <translation>Verlustfrei</translation>
    </message>
    <message>
      <source>&amp;Effort:</source>
      <translation>&amp;Aufwand:</translation>
    </message>
    <message>
      <source>S&amp;peed:</source>
      <translation>Ges&amp;chwindigkeit:</translation>
    </message>
    <message>
      <source>&amp;Target:</source>
      <translation>&amp;Ziel:</translation>
    </message>
    <message>
      <source>&amp;Distance:</source>
      <translation>&amp;Distanz:</translation>
    </message>
    <message>
      <source>Quality</source>
      <translation>Qualität</translation>
    </message>
    <message>
      <source>Distance</source>
      <translation>Distanz</translation>
    </message>
    <message>
      <source>To Webp</source>
      <translation>In Webp</translation>
    </message>
    <message>
      <source>To Avif</source>
      <translation>In Avif</translation>
    </message>
    <message>
      <source>To Jxl</source>
      <translation>In Jxl</translation>
    </message>
    <message>
      <source>Estimated file size: about %1</source>
      <translation>Geschätzte Dateigröße: etwa %1</translation>
    </message>
    <message>
      <source>Estimated file size: estimating...</source>
      <translation>Geschätzte Dateigröße: wird berechnet...</translation>
    </message>
  </context>
</TS>