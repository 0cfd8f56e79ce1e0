<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
  <context>
    <name>Vantrel</name>
    <message>
      <source>this build cannot write %1 documents</source>
      <translation>cette version ne sait pas écrire de documents %1</translation>
    </message>
    <message>
      <source>there is not enough memory for the animation frame</source>
      <translation>la mémoire ne suffit pas pour l'image de l'animation</translation>
    </message>
    <message>
      <source>no picture could be added, so nothing was written</source>
      <translation>aucune image n'a pu être ajoutée, rien n'a donc été écrit</translation>
    </message>
    <message>
      <source>Output file name: %1</source>
      <translation>Nom du fichier de sortie : %1</translation>
    </message>
    <message>
      <source>Output image size: %1x%2 pixel</source>
      <translation>Taille de l'image de sortie : %1x%2 pixels</translation>
    </message>
    <message>
      <source>We recommend you change a directory to save image(s).</source>
      <translation>Nous vous conseillons d'enregistrer les images dans un autre dossier.</translation>
    </message>
    <message>
      <source>The specified destination folder can't be empty.</source>
      <translation>Le dossier de destination ne peut pas être vide.</translation>
    </message>
    <message>
      <source>Access is denied.</source>
      <translation>Accès refusé.</translation>
    </message>
    <message>
      <source>The specified destination folder does not exist.</source>
      <translation>Le dossier de destination indiqué n'existe pas.</translation>
    </message>
    <message>
      <source>Do you want to create it?</source>
      <translation>Voulez-vous le créer ?</translation>
    </message>
    <message>
      <source>Failed to create specified folder.</source>
      <translation>Impossible de créer le dossier indiqué.</translation>
    </message>
    <message>
      <source>These files appeared while the conversion ran and were kept; the new pictures were written under other names:</source>
      <translation>Ces fichiers sont apparus pendant la conversion et ont été conservés ; les nouvelles images ont été écrites sous d'autres noms :</translation>
    </message>
    <message>
      <source>Convert with «%1»</source>
      <translation>Convertir avec « %1 »</translation>
    </message>
    <message>
      <source>Skip</source>
      <translation>Ignorer</translation>
    </message>
    <message>
      <source>Converting...</source>
      <translation>Conversion...</translation>
    </message>
    <message>
      <source>Converting: </source>
      <translation>Conversion : </translation>
    </message>
    <message>
      <source>Source file does't exist.Skip all?</source>
      <translation>Le fichier source n'existe pas. Tout ignorer ?</translation>
    </message>
    <message>
      <source>Source file does not exist. Skip all?</source>
      <translation>Le fichier source n'existe pas. Tout ignorer ?</translation>
    </message>
    <message>
      <source>Can not open file:</source>
      <translation>Impossible d'ouvrir le fichier :</translation>
    </message>
    <message>
      <source>File name can't be empty</source>
      <translation>Le nom de fichier ne peut pas être vide</translation>
    </message>
    <message>
      <source>Some output image(s) size exceeded 9999 x 9999 pixel, which may casue conversion failure.</source>
      <translation>Certaines images de sortie dépassent 9999 x 9999 pixels ; la conversion risque d'échouer.</translation>
    </message>
    <message>
      <source>Click OK to continue or cancel the conversion.</source>
      <translation>Cliquez sur OK pour continuer ou annulez la conversion.</translation>
    </message>
    <message>
      <source>The file already exists</source>
      <translation>Le fichier existe déjà</translation>
    </message>
    <message>
      <source>File already exists in conversion list</source>
      <translation>Le fichier figure déjà dans la liste de conversion</translation>
    </message>
    <message>
      <source>Analysing...</source>
      <translation>Analyse...</translation>
    </message>
    <message>
      <source>Loading...</source>
      <translation>Chargement...</translation>
    </message>
    <message>
      <source>Downloading...</source>
      <translation>Téléchargement...</translation>
    </message>
    <message>
      <source>Existing image</source>
      <translation>Image existante</translation>
    </message>
    <message>
      <source>Invalid image</source>
      <translation>Image non valide</translation>
    </message>
    <message>
      <source>File name can't be empty.</source>
      <translation>Le nom de fichier ne peut pas être vide.</translation>
    </message>
    <message>
      <source>Can't overwrite file </source>
      <translation>Impossible de remplacer le fichier </translation>
    </message>
    <message>
      <source>Click yes to rename this file, or no to skip this file.</source>
      <translation>Cliquez sur Oui pour renommer ce fichier, ou sur Non pour l'ignorer.</translation>
    </message>
    <message>
      <source>Please input valid output file name</source>
      <translation>Veuillez saisir un nom de fichier de sortie valide</translation>
    </message>
    <message>
      <source>Output file name can not contain any of the following characters: \/:*?</source>
      <translation>Le nom du fichier de sortie ne peut contenir aucun des caractères suivants : \/:*?</translation>
    </message>
    <message>
      <source>not enough memory to process the picture</source>
      <translation>mémoire insuffisante pour traiter l'image</translation>
    </message>
    <message>
      <source>These resize preset files could not be read and were left out:</source>
      <translation>Ces fichiers de tailles prédéfinies n'ont pas pu être lus et ont été ignorés :</translation>
    </message>
    <message>
      <source>Cancel</source>
      <translation>Annuler</translation>
    </message>
    <message>
      <source>Init Data...</source>
      <translation>Initialisation des données...</translation>
    </message>
    <message>
      <source>There is no profile number "%1": %2 profile(s) are stored in %3.</source>
      <translation>Il n'y a pas de profil numéro « %1 » : %3 contient %2 profil(s).</translation>
    </message>
    <message>
      <source>No files were given to convert.</source>
      <translation>Aucun fichier à convertir n'a été indiqué.</translation>
    </message>
    <message>
      <source>The profile "%1" can't be read:</source>
      <translation>Le profil « %1 » ne peut pas être lu :</translation>
    </message>
    <message>
      <source>Open Folder Failed</source>
      <translation>Impossible d'ouvrir le dossier</translation>
    </message>
    <message>
      <source>Untitled</source>
      <translation>Sans titre</translation>
    </message>
    <message>
      <source>"%1" is not a valid date and time</source>
      <translation>« %1 » n'est pas une date et une heure valides</translation>
    </message>
    <message>
      <source>Can't build the output name of "%1": %2.</source>
      <translation>Impossible de former le nom de sortie de « %1 » : %2.</translation>
    </message>
    <message>
      <source>Counter</source>
      <translation>Compteur</translation>
    </message>
    <message>
      <source>{Original_Name}</source>
      <translation>{Original_Name}</translation>
    </message>
    <message>
      <source>Original Name</source>
      <translation>Nom d'origine</translation>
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
      <translation>Date(MM-JJ-AA)</translation>
    </message>
    <message>
      <source>{TIME_Year}</source>
      <translation>{TIME_Year}</translation>
    </message>
    <message>
      <source>Year</source>
      <translation>Année</translation>
    </message>
    <message>
      <source>{TIME_Month}</source>
      <translation>{TIME_Month}</translation>
    </message>
    <message>
      <source>Month</source>
      <translation>Mois</translation>
    </message>
    <message>
      <source>{TIME_Day}</source>
      <translation>{TIME_Day}</translation>
    </message>
    <message>
      <source>Day</source>
      <translation>Jour</translation>
    </message>
    <message>
      <source>{EXIF_Model}</source>
      <translation>{EXIF_Model}</translation>
    </message>
    <message>
      <source>EXIF Model</source>
      <translation>EXIF Modèle d'appareil</translation>
    </message>
    <message>
      <source>{EXIF_Software}</source>
      <translation>{EXIF_Software}</translation>
    </message>
    <message>
      <source>EXIF Software</source>
      <translation>EXIF Logiciel</translation>
    </message>
    <message>
      <source>{EXIF_ExposureTime}</source>
      <translation>{EXIF_ExposureTime}</translation>
    </message>
    <message>
      <source>EXIF ExposureTime</source>
      <translation>EXIF Temps de pose</translation>
    </message>
    <message>
      <source>{EXIF_FNumber}</source>
      <translation>{EXIF_FNumber}</translation>
    </message>
    <message>
      <source>EXIF FNumber</source>
      <translation>EXIF Ouverture</translation>
    </message>
    <message>
      <source>{EXIF_DateOriginal}</source>
      <translation>{EXIF_DateOriginal}</translation>
    </message>
    <message>
      <source>EXIF DateOriginal</source>
      <translation>EXIF Date de prise de vue</translation>
    </message>
    <message>
      <source>{EXIF_TimeOriginal}</source>
      <translation>{EXIF_TimeOriginal}</translation>
    </message>
    <message>
      <source>EXIF TimeOriginal</source>
      <translation>EXIF Heure de prise de vue</translation>
    </message>
    <message>
      <source>{EXIF_FocalLength}</source>
      <translation>{EXIF_FocalLength}</translation>
    </message>
    <message>
      <source>EXIF FocalLength</source>
      <translation>EXIF Focale</translation>
    </message>
    <message>
      <source>{IMAGE_Width}</source>
      <translation>{IMAGE_Width}</translation>
    </message>
    <message>
      <source>Source Image Width</source>
      <translation>Largeur de l'image source</translation>
    </message>
    <message>
      <source>{IMAGE_Height}</source>
      <translation>{IMAGE_Height}</translation>
    </message>
    <message>
      <source>Source Image Height</source>
      <translation>Hauteur de l'image source</translation>
    </message>
    <message>
      <source>{IMAGE_BitDepth}</source>
      <translation>{IMAGE_BitDepth}</translation>
    </message>
    <message>
      <source>Source Image BitDepth</source>
      <translation>Profondeur de l'image source</translation>
    </message>
    <message>
      <source>{IMAGE_DPI}</source>
      <translation>{IMAGE_DPI}</translation>
    </message>
    <message>
      <source>Source Image DPI</source>
      <translation>PPP de l'image source</translation>
    </message>
    <message>
      <source>{IMAGE_CreateDate}</source>
      <translation>{IMAGE_CreateDate}</translation>
    </message>
    <message>
      <source>Source Image CreateDate</source>
      <translation>Date de création de l'image source</translation>
    </message>
    <message>
      <source>{IMAGE_ModifiedDate}</source>
      <translation>{IMAGE_ModifiedDate}</translation>
    </message>
    <message>
      <source>Source Image ModifiedDate</source>
      <translation>Date de modification de l'image source</translation>
    </message>
    <message>
      <source>{IMAGE_DstSize}</source>
      <translation>{IMAGE_DstSize}</translation>
    </message>
    <message>
      <source>Destionation Image Size</source>
      <translation>Taille de l'image de destination</translation>
    </message>
    <message>
      <source>{IMAGE_DstWidth}</source>
      <translation>{IMAGE_DstWidth}</translation>
    </message>
    <message>
      <source>Destionation Image Width</source>
      <translation>Largeur de l'image de destination</translation>
    </message>
    <message>
      <source>{IMage_DstHeight}</source>
      <translation>{IMage_DstHeight}</translation>
    </message>
    <message>
      <source>Destionation Image Height</source>
      <translation>Hauteur de l'image de destination</translation>
    </message>
    <message>
      <source>"%1" is not a whole number (attribute "%2")</source>
      <translation>« %1 » n'est pas un nombre entier (attribut « %2 »)</translation>
    </message>
    <message>
      <source>%1 is outside %2..%3 (attribute "%4")</source>
      <translation>%1 est en dehors de %2..%3 (attribut « %4 »)</translation>
    </message>
    <message>
      <source>line %1: %2</source>
      <translation>ligne %1 : %2</translation>
    </message>
    <message>
      <source>Cannot create the folder %1</source>
      <translation>Impossible de créer le dossier %1</translation>
    </message>
    <message>
      <source>(Preserve hard edges)</source>
      <translation>(Garde les contours nets)</translation>
    </message>
    <message>
      <source>(For smooth gradients)</source>
      <translation>(Pour les dégradés doux)</translation>
    </message>
    <message>
      <source>pixel</source>
      <translation>pixels</translation>
    </message>
    <message>
      <source>inches</source>
      <translation>pouces</translation>
    </message>
    <message>
      <source>mm</source>
      <translation>mm</translation>
    </message>
    <message>
      <source>Fit</source>
      <translation>Ajuster</translation>
    </message>
    <message>
      <source>Stretch</source>
      <translation>Étirer</translation>
    </message>
    <message>
      <source>Center</source>
      <translation>Centre</translation>
    </message>
    <message>
      <source>Crop</source>
      <translation>Recadrer</translation>
    </message>
    <message>
      <source>Enlarge or reduce</source>
      <translation>Agrandir ou réduire</translation>
    </message>
    <message>
      <source>Only enlarge</source>
      <translation>Agrandir seulement</translation>
    </message>
    <message>
      <source>Only reduce</source>
      <translation>Réduire seulement</translation>
    </message>
    <message>
      <source>percent</source>
      <translation>%</translation>
    </message>
    <message>
      <source>(True color, RGB)</source>
      <translation>(Couleurs vraies, RVB)</translation>
    </message>
    <message>
      <source>(Indexed)</source>
      <translation>(Indexé)</translation>
    </message>
    <message>
      <source>(True color, RGBA)</source>
      <translation>(Couleurs vraies, RVBA)</translation>
    </message>
    <message>
      <source>Uncompressed</source>
      <translation>Non compressé</translation>
    </message>
    <message>
      <source>(Only 16 or 256 color bitmap)</source>
      <translation>(Bitmaps 16 ou 256 couleurs seulement)</translation>
    </message>
    <message>
      <source>(Only black/white images)</source>
      <translation>(Images noir et blanc seulement)</translation>
    </message>
    <message>
      <source>(Only color images)</source>
      <translation>(Images en couleur seulement)</translation>
    </message>
    <message>
      <source>compression</source>
      <translation>compression</translation>
    </message>
    <message>
      <source>(Black/white)</source>
      <translation>(Noir et blanc)</translation>
    </message>
    <message>
      <source>(True color)</source>
      <translation>(Couleurs vraies)</translation>
    </message>
    <message>
      <source>Faster</source>
      <translation>Plus rapide</translation>
    </message>
    <message>
      <source>Normal</source>
      <translation>Normale</translation>
    </message>
    <message>
      <source>Max</source>
      <translation>Maximale</translation>
    </message>
    <message>
      <source>Custom</source>
      <translation>Personnalisé</translation>
    </message>
    <message>
      <source>Original Name + Counter</source>
      <translation>Nom d'origine + compteur</translation>
    </message>
    <message>
      <source>Can't load program data.</source>
      <translation>Impossible de charger les données du programme.</translation>
    </message>
    <message>
      <source>Check file "%1" exists.</source>
      <translation>Vérifiez que le fichier « %1 » existe.</translation>
    </message>
    <message>
      <source>Can't load image filter.</source>
      <translation>Impossible de charger le filtre d'images.</translation>
    </message>
    <message>
      <source>Top Left</source>
      <translation>En haut à gauche</translation>
    </message>
    <message>
      <source>Top Center</source>
      <translation>En haut au centre</translation>
    </message>
    <message>
      <source>Top Right</source>
      <translation>En haut à droite</translation>
    </message>
    <message>
      <source>Center Left</source>
      <translation>Au centre à gauche</translation>
    </message>
    <message>
      <source>Center Right</source>
      <translation>Au centre à droite</translation>
    </message>
    <message>
      <source>Bottom Left</source>
      <translation>En bas à gauche</translation>
    </message>
    <message>
      <source>Bottom Center</source>
      <translation>En bas au centre</translation>
    </message>
    <message>
      <source>Bottom Right</source>
      <translation>En bas à droite</translation>
    </message>
    <message>
      <source>Manual</source>
      <translation>Manuel</translation>
    </message>
    <message>
      <source>Tile</source>
      <translation>Mosaïque</translation>
    </message>
    <message>
      <source>Left</source>
      <translation>Gauche</translation>
    </message>
    <message>
      <source>Right</source>
      <translation>Droite</translation>
    </message>
    <message>
      <source>Square</source>
      <translation>Carré</translation>
    </message>
    <message>
      <source>Wide Screen</source>
      <translation>Écran large</translation>
    </message>
    <message>
      <source>Landscape</source>
      <translation>Paysage</translation>
    </message>
    <message>
      <source>Portait </source>
      <translation>Portrait </translation>
    </message>
    <message>
      <source>Convert</source>
      <translation>Convertir</translation>
    </message>
    <message>
      <source>&amp;Destination Folder:</source>
      <translation>Dossier de &amp;destination :</translation>
    </message>
    <message>
      <source>&amp;Browse...</source>
      <translation>&amp;Parcourir...</translation>
    </message>
    <message>
      <source>&amp;Open</source>
      <translation>&amp;Ouvrir</translation>
    </message>
    <message>
      <source>&amp;Save in the same folder as source</source>
      <translation>&amp;Enregistrer dans le dossier de la source</translation>
    </message>
    <message>
      <source>&amp;Convert</source>
      <translation>&amp;Convertir</translation>
    </message>
    <message>
      <source>OK</source>
      <translation>OK</translation>
    </message>
    <message>
      <source>Homepage:</source>
      <translation>Site web :</translation>
    </message>
    <message>
      <source>Support:</source>
      <translation>Assistance :</translation>
    </message>
    <message>
      <source>About </source>
      <translation>À propos de </translation>
    </message>
    <message>
      <source>Version %1(Build %2)</source>
      <translation>Version %1(compilation %2)</translation>
    </message>
    <message>
      <source>Convertion Is Completed</source>
      <translation>Conversion terminée</translation>
    </message>
    <message>
      <source>Do you want to open the folder?</source>
      <translation>Voulez-vous ouvrir le dossier ?</translation>
    </message>
    <message>
      <source>&amp;Don't show when conversion completed</source>
      <translation>Ne plus &amp;afficher à la fin de la conversion</translation>
    </message>
    <message>
      <source>&amp;Yes</source>
      <translation>&amp;Oui</translation>
    </message>
    <message>
      <source>&amp;No</source>
      <translation>&amp;Non</translation>
    </message>
    <message>
      <source>%1/%2 image(s) are converted.</source>
      <translation>%1/%2 image(s) convertie(s).</translation>
    </message>
    <message>
      <source>Can't Add These Images</source>
      <translation>Impossible d'ajouter ces images</translation>
    </message>
    <message>
      <source>Can't add these images to image list.</source>
      <translation>Impossible d'ajouter ces images à la liste d'images.</translation>
    </message>
    <message>
      <source>File name</source>
      <translation>Nom du fichier</translation>
    </message>
    <message>
      <source>Type</source>
      <translation>Type</translation>
    </message>
    <message>
      <source>Can't add this image to image list.</source>
      <translation>Impossible d'ajouter cette image à la liste d'images.</translation>
    </message>
    <message>
      <source>Can't Add This Image</source>
      <translation>Impossible d'ajouter cette image</translation>
    </message>
    <message>
      <source>Images Not Converted</source>
      <translation>Images non converties</translation>
    </message>
    <message>
      <source>These images could not be converted:</source>
      <translation>Ces images n'ont pas pu être converties :</translation>
    </message>
    <message>
      <source>Reason</source>
      <translation>Raison</translation>
    </message>
    <message>
      <source>Load From URL</source>
      <translation>Charger depuis une URL</translation>
    </message>
    <message>
      <source>Insert image location</source>
      <translation>Saisissez l'adresse des images</translation>
    </message>
    <message>
      <source>Directionary:</source>
      <translation>Dossier :</translation>
    </message>
    <message>
      <source>Select A Folder</source>
      <translation>Choisir un dossier</translation>
    </message>
    <message>
      <source>Are you sure you want to stop converting?</source>
      <translation>Voulez-vous vraiment arrêter la conversion ?</translation>
    </message>
    <message>
      <source>Such A File Already Exists</source>
      <translation>Un tel fichier existe déjà</translation>
    </message>
    <message>
      <source>&amp;Apply to all</source>
      <translation>&amp;Appliquer à tous</translation>
    </message>
    <message>
      <source>&amp;Rename</source>
      <translation>&amp;Renommer</translation>
    </message>
    <message>
      <source>&amp;Overwrite</source>
      <translation>Rem&amp;placer</translation>
    </message>
    <message>
      <source>&amp;Skip</source>
      <translation>&amp;Ignorer</translation>
    </message>
    <message>
      <source>Profile Already Exists</source>
      <translation>Le profil existe déjà</translation>
    </message>
    <message>
      <source>The profile already exists</source>
      <translation>Le profil existe déjà</translation>
    </message>
    <message>
      <source>Save Profile</source>
      <translation>Enregistrer le profil</translation>
    </message>
    <message>
      <source>Profile &amp;Name :</source>
      <translation>&amp;Nom du profil :</translation>
    </message>
    <message>
      <source>New Folder</source>
      <translation>Nouveau dossier</translation>
    </message>
    <message>
      <source>&amp;Include sub-directory</source>
      <translation>&amp;Inclure les sous-dossiers</translation>
    </message>
    <message>
      <source>&amp;New Folder</source>
      <translation>&amp;Nouveau dossier</translation>
    </message>
    <message>
      <source>Select images</source>
      <translation>Choisir des images</translation>
    </message>
    <message>
      <source>Rotating...</source>
      <translation>Rotation...</translation>
    </message>
    <message>
      <source>Name</source>
      <translation>Nom</translation>
    </message>
    <message>
      <source>Date Modified</source>
      <translation>Date de modification</translation>
    </message>
    <message>
      <source>Size</source>
      <translation>Taille</translation>
    </message>
    <message>
      <source>Ascending</source>
      <translation>Croissant</translation>
    </message>
    <message>
      <source>Descending</source>
      <translation>Décroissant</translation>
    </message>
    <message>
      <source>Add images</source>
      <translation>Ajouter des images</translation>
    </message>
    <message>
      <source>Remove images</source>
      <translation>Retirer des images</translation>
    </message>
    <message>
      <source>Sort by</source>
      <translation>Trier par</translation>
    </message>
    <message>
      <source>Move Forward</source>
      <translation>Avancer</translation>
    </message>
    <message>
      <source>Move Backward</source>
      <translation>Reculer</translation>
    </message>
    <message>
      <source>Rotate Left</source>
      <translation>Pivoter à gauche</translation>
    </message>
    <message>
      <source>Rotate Right</source>
      <translation>Pivoter à droite</translation>
    </message>
    <message>
      <source>Rotate All</source>
      <translation>Tout pivoter</translation>
    </message>
    <message>
      <source>Image List</source>
      <translation>Liste d'images</translation>
    </message>
    <message>
      <source>Add</source>
      <translation>Ajouter</translation>
    </message>
    <message>
      <source>Add Folder</source>
      <translation>Ajouter un dossier</translation>
    </message>
    <message>
      <source>Add form URL</source>
      <translation>Ajouter depuis une URL</translation>
    </message>
    <message>
      <source>Remove</source>
      <translation>Retirer</translation>
    </message>
    <message>
      <source>Remove All</source>
      <translation>Tout retirer</translation>
    </message>
    <message>
      <source>Rotate 180 degree</source>
      <translation>Pivoter de 180 degrés</translation>
    </message>
    <message>
      <source>Preview</source>
      <translation>Aperçu</translation>
    </message>
    <message>
      <source>Show Preview Mode</source>
      <translation>Afficher l'aperçu</translation>
    </message>
    <message>
      <source>Show Thumbnail Mode</source>
      <translation>Afficher les miniatures</translation>
    </message>
    <message>
      <source>%1 images</source>
      <translation>%1 images</translation>
    </message>
    <message>
      <source>No images</source>
      <translation>Aucune image</translation>
    </message>
    <message>
      <source>Thumbnail</source>
      <translation>Miniatures</translation>
    </message>
    <message>
      <source>Click here to add images</source>
      <translation>Cliquez ici pour ajouter des images</translation>
    </message>
    <message>
      <source>or drag&amp;drop your images here </source>
      <translation>ou glissez-déposez vos images ici </translation>
    </message>
    <message>
      <source>Select Language</source>
      <translation>Choisir la langue</translation>
    </message>
    <message>
      <source>&amp;Language:</source>
      <translation>&amp;Langue :</translation>
    </message>
    <message>
      <source>&amp;File</source>
      <translation>&amp;Fichier</translation>
    </message>
    <message>
      <source>&amp;Add</source>
      <translation>&amp;Ajouter</translation>
    </message>
    <message>
      <source>Add &amp;Folder     </source>
      <translation>Ajouter un &amp;dossier     </translation>
    </message>
    <message>
      <source>Add from &amp;URL</source>
      <translation>Ajouter depuis une &amp;URL</translation>
    </message>
    <message>
      <source>Remove         </source>
      <translation>Retirer         </translation>
    </message>
    <message>
      <source>&amp;Remove All   </source>
      <translation>&amp;Tout retirer   </translation>
    </message>
    <message>
      <source>Convert &amp;to</source>
      <translation>Convertir &amp;en</translation>
    </message>
    <message>
      <source>Options</source>
      <translation>Options</translation>
    </message>
    <message>
      <source>Always show conversion completed dialog</source>
      <translation>Toujours afficher le message de fin de conversion</translation>
    </message>
    <message>
      <source>Select Language...</source>
      <translation>Choisir la langue...</translation>
    </message>
    <message>
      <source>Ex&amp;it</source>
      <translation>&amp;Quitter</translation>
    </message>
    <message>
      <source>&amp;Help</source>
      <translation>&amp;Aide</translation>
    </message>
    <message>
      <source>Help</source>
      <translation>Aide</translation>
    </message>
    <message>
      <source>Submit Feedback</source>
      <translation>Donner votre avis</translation>
    </message>
    <message>
      <source>Home Page</source>
      <translation>Site web</translation>
    </message>
    <message>
      <source>About</source>
      <translation>À propos</translation>
    </message>
    <message>
      <source>Watermark</source>
      <translation>Filigrane</translation>
    </message>
    <message>
      <source>Rename</source>
      <translation>Renommer</translation>
    </message>
    <message>
      <source>Corrections</source>
      <translation>Corrections</translation>
    </message>
    <message>
      <source>Border</source>
      <translation>Bordure</translation>
    </message>
    <message>
      <source>The destination folder does't exist.</source>
      <translation>Le dossier de destination n'existe pas.</translation>
    </message>
    <message>
      <source>Invalid program data.</source>
      <translation>Données du programme non valides.</translation>
    </message>
    <message>
      <source>Can't open URL:%1</source>
      <translation>Impossible d'ouvrir l'URL :%1</translation>
    </message>
    <message>
      <source>No translations are installed.</source>
      <translation>Aucune traduction n'est installée.</translation>
    </message>
    <message>
      <source>The translation cannot be loaded.</source>
      <translation>La traduction ne peut pas être chargée.</translation>
    </message>
    <message>
      <source>Enable</source>
      <translation>Activer</translation>
    </message>
    <message>
      <source>Auto</source>
      <translation>Automatique</translation>
    </message>
    <message>
      <source>Crop Ratio:</source>
      <translation>Proportions :</translation>
    </message>
    <message>
      <source>Crop Orientation:</source>
      <translation>Orientation :</translation>
    </message>
    <message>
      <source>Left:</source>
      <translation>Gauche :</translation>
    </message>
    <message>
      <source>Top:</source>
      <translation>Haut :</translation>
    </message>
    <message>
      <source>Width:</source>
      <translation>Largeur :</translation>
    </message>
    <message>
      <source>Height:</source>
      <translation>Hauteur :</translation>
    </message>
    <message>
      <source>Reset</source>
      <translation>Réinitialiser</translation>
    </message>
    <message>
      <source>None</source>
      <translation>Aucun</translation>
    </message>
    <message>
      <source>Top</source>
      <translation>Haut</translation>
    </message>
    <message>
      <source>Width</source>
      <translation>Largeur</translation>
    </message>
    <message>
      <source>Height</source>
      <translation>Hauteur</translation>
    </message>
    <message>
      <source>Ratio</source>
      <translation>Proportions</translation>
    </message>
    <message>
      <source>Orientation</source>
      <translation>Orientation</translation>
    </message>
    <message>
      <source>Format</source>
      <translation>Format</translation>
    </message>
    <message>
      <source>&amp;Quality:</source>
      <translation>&amp;Qualité :</translation>
    </message>
    <message>
      <source>S&amp;mooth:</source>
      <translation>&amp;Lissage :</translation>
    </message>
    <message>
      <source>Progressive</source>
      <translation>Progressif</translation>
    </message>
    <message>
      <source>Optimize huffman codes</source>
      <translation>Optimiser les codes de Huffman</translation>
    </message>
    <message>
      <source>Save EXIF, if exist</source>
      <translation>Conserver les données EXIF, s'il y en a</translation>
    </message>
    <message>
      <source>Save IPTC, if exist</source>
      <translation>Conserver les données IPTC, s'il y en a</translation>
    </message>
    <message>
      <source>In one document</source>
      <translation>En un seul document</translation>
    </message>
    <message>
      <source>File &amp;Name:</source>
      <translation>&amp;Nom du fichier :</translation>
    </message>
    <message>
      <source>Co&amp;mpression:</source>
      <translation>Co&amp;mpression :</translation>
    </message>
    <message>
      <source>Pa&amp;ge Size:</source>
      <translation>&amp;Format de page :</translation>
    </message>
    <message>
      <source>Lev&amp;el:</source>
      <translation>Ni&amp;veau :</translation>
    </message>
    <message>
      <source>Color pictures are written in black and white (1 bit) with this scheme.</source>
      <translation>Avec ce procédé, les images en couleur sont écrites en noir et blanc (1 bit).</translation>
    </message>
    <message>
      <source>Colo&amp;r Depth:</source>
      <translation>P&amp;rofondeur de couleur :</translation>
    </message>
    <message>
      <source>Animated Gif</source>
      <translation>GIF animé</translation>
    </message>
    <message>
      <source>Fr&amp;ame:</source>
      <translation>&amp;Image :</translation>
    </message>
    <message>
      <source>Interlaced</source>
      <translation>Entrelacé</translation>
    </message>
    <message>
      <source>(No compression)</source>
      <translation>(Sans compression)</translation>
    </message>
    <message>
      <source>(Best compression)</source>
      <translation>(Meilleure compression)</translation>
    </message>
    <message>
      <source>F&amp;ilter:</source>
      <translation>F&amp;iltre :</translation>
    </message>
    <message>
      <source>This format has no options.</source>
      <translation>Ce format n'a pas d'options.</translation>
    </message>
    <message>
      <source>AutoSize</source>
      <translation>Taille automatique</translation>
    </message>
    <message>
      <source>256 Colors</source>
      <translation>256 couleurs</translation>
    </message>
    <message>
      <source>There must be one format of size at least.</source>
      <translation>Il faut choisir au moins une taille.</translation>
    </message>
    <message>
      <source>Advanced</source>
      <translation>Avancé</translation>
    </message>
    <message>
      <source>Simple</source>
      <translation>Simple</translation>
    </message>
    <message>
      <source>These settings are not available in this version.</source>
      <translation type="obsolete">Ces réglages ne sont pas disponibles dans cette version.</translation>
    </message>
    <message>
      <source>Resize</source>
      <translation>Redimensionner</translation>
    </message>
    <message>
      <source>By Size</source>
      <translation>Par taille</translation>
    </message>
    <message>
      <source>By Percent</source>
      <translation>Par pourcentage</translation>
    </message>
    <message>
      <source>Preset Size:</source>
      <translation>Taille prédéfinie :</translation>
    </message>
    <message>
      <source>Size:</source>
      <translation>Taille :</translation>
    </message>
    <message>
      <source>Resolution:</source>
      <translation>Résolution :</translation>
    </message>
    <message>
      <source>Background</source>
      <translation>Arrière-plan</translation>
    </message>
    <message>
      <source>Mode:</source>
      <translation>Mode :</translation>
    </message>
    <message>
      <source>Preserve aspect ratio</source>
      <translation>Conserver les proportions</translation>
    </message>
    <message>
      <source>Switch width and height to match long side</source>
      <translation>Permuter largeur et hauteur selon le côté le plus long</translation>
    </message>
    <message>
      <source>Policy:</source>
      <translation>Règle :</translation>
    </message>
    <message>
      <source>Resample Filter:</source>
      <translation>Filtre de rééchantillonnage :</translation>
    </message>
    <message>
      <source>Percent:</source>
      <translation>Pourcentage :</translation>
    </message>
    <message>
      <source>&amp;Profile:</source>
      <translation>&amp;Profil :</translation>
    </message>
    <message>
      <source>Sa&amp;ve Profile</source>
      <translation>&amp;Enregistrer le profil</translation>
    </message>
    <message>
      <source>De&amp;lete Profile</source>
      <translation>&amp;Supprimer le profil</translation>
    </message>
    <message>
      <source>Formats</source>
      <translation>Formats</translation>
    </message>
    <message>
      <source>Task</source>
      <translation>Tâche</translation>
    </message>
    <message>
      <source>The profile folder %1 cannot be used.</source>
      <translation>Le dossier de profils %1 ne peut pas être utilisé.</translation>
    </message>
    <message>
      <source>Profile name can't be empty</source>
      <translation>Le nom du profil ne peut pas être vide</translation>
    </message>
    <message>
      <source>The profile name is to long.</source>
      <translation>Le nom du profil est trop long.</translation>
    </message>
    <message>
      <source>Try a shorter name.</source>
      <translation>Essayez un nom plus court.</translation>
    </message>
    <message>
      <source>Failed to save profile</source>
      <translation>Impossible d'enregistrer le profil</translation>
    </message>
    <message>
      <source>Are you sure to remove the profile?</source>
      <translation>Voulez-vous vraiment supprimer le profil ?</translation>
    </message>
    <message>
      <source>the source file was removed during the run</source>
      <translation>le fichier source a été supprimé pendant la conversion</translation>
    </message>
    <message>
      <source>Keep all metadata</source>
      <translation>Conserver toutes les métadonnées</translation>
    </message>
    <message>
      <source>Remove all metadata</source>
      <translation>Supprimer toutes les métadonnées</translation>
    </message>
    <message>
      <source>Remove location and personal fields</source>
      <translation>Supprimer la position et les données personnelles</translation>
    </message>
    <message>
      <source>&amp;Keep the folder structure</source>
      <translation>&amp;Conserver l'arborescence des dossiers</translation>
    </message>
    <message>
      <source>The pictures of a folder added with its sub-folders go into the same sub-folders of the destination folder.</source>
      <translation>Les images d'un dossier ajouté avec ses sous-dossiers vont dans les mêmes sous-dossiers du dossier de destination.</translation>
    </message>
    <message>
      <source>Me&amp;tadata:</source>
      <translation>Mé&amp;tadonnées :</translation>
    </message>
    <message>
      <source>Quality</source>
      <translation>Qualité</translation>
    </message>
    <message>
      <source>Distance</source>
      <translation>Distance</translation>
    </message>
    <message>
      <source>%1 of %2</source>
      <translation>%1 sur %2</translation>
    </message>
    <message>
      <source>Time left: %1</source>
      <translation>Temps restant : %1</translation>
    </message>
    <message>
      <source>Home</source>
      <translation>Dossier personnel</translation>
    </message>
    <message>
      <source>Pictures</source>
      <translation>Images</translation>
    </message>
    <message>
      <source>Desktop</source>
      <translation>Bureau</translation>
    </message>
    <message>
      <source>File System</source>
      <translation>Système de fichiers</translation>
    </message>
    <message>
      <source>Folder:</source>
      <translation>Dossier :</translation>
    </message>
    <message>
      <source>The folder "%1" does not exist.</source>
      <translation>Le dossier « %1 » n'existe pas.</translation>
    </message>
    <message>
      <source>Nearest</source>
      <translation>Plus proche voisin</translation>
    </message>
    <message>
      <source>Bicubic</source>
      <translation>Bicubique</translation>
    </message>
    <message>
      <source>inch</source>
      <translation>pouce</translation>
    </message>
    <message>
      <source>Black</source>
      <translation>Noir</translation>
    </message>
    <message>
      <source>Maroon</source>
      <translation>Bordeaux</translation>
    </message>
    <message>
      <source>Green</source>
      <translation>Vert</translation>
    </message>
    <message>
      <source>Olive</source>
      <translation>Olive</translation>
    </message>
    <message>
      <source>Navy</source>
      <translation>Bleu marine</translation>
    </message>
    <message>
      <source>Purple</source>
      <translation>Violet</translation>
    </message>
    <message>
      <source>Teal</source>
      <translation>Sarcelle</translation>
    </message>
    <message>
      <source>Gray</source>
      <translation>Gris</translation>
    </message>
    <message>
      <source>Silver</source>
      <translation>Argent</translation>
    </message>
    <message>
      <source>Red</source>
      <translation>Rouge</translation>
    </message>
    <message>
      <source>Lime</source>
      <translation>Citron vert</translation>
    </message>
    <message>
      <source>Yellow</source>
      <translation>Jaune</translation>
    </message>
    <message>
      <source>Blue</source>
      <translation>Bleu</translation>
    </message>
    <message>
      <source>Fuchsia</source>
      <translation>Fuchsia</translation>
    </message>
    <message>
      <source>Aqua</source>
      <translation>Cyan</translation>
    </message>
    <message>
      <source>White</source>
      <translation>Blanc</translation>
    </message>
    <message>
      <source>Border Color:</source>
      <translation>Couleur de la bordure :</translation>
    </message>
    <message>
      <source>Border Width:</source>
      <translation>Largeur de la bordure :</translation>
    </message>
    <message>
      <source>Right:</source>
      <translation>Droite :</translation>
    </message>
    <message>
      <source>Bottom:</source>
      <translation>Bas :</translation>
    </message>
    <message>
      <source>Unit:</source>
      <translation>Unité :</translation>
    </message>
    <message>
      <source>Color</source>
      <translation>Couleur</translation>
    </message>
    <message>
      <source>Bottom</source>
      <translation>Bas</translation>
    </message>
    <message>
      <source>Brightness:</source>
      <translation>Luminosité :</translation>
    </message>
    <message>
      <source>Contrast:</source>
      <translation>Contraste :</translation>
    </message>
    <message>
      <source>Saturation:</source>
      <translation>Saturation :</translation>
    </message>
    <message>
      <source>Sharpen/Blur:</source>
      <translation>Netteté/Flou :</translation>
    </message>
    <message>
      <source>Left sharpens, right blurs</source>
      <translation>À gauche plus net, à droite plus flou</translation>
    </message>
    <message>
      <source>Original Photo</source>
      <translation>Photo d'origine</translation>
    </message>
    <message>
      <source>Grayscale</source>
      <translation>Niveaux de gris</translation>
    </message>
    <message>
      <source>Effect:</source>
      <translation>Effet :</translation>
    </message>
    <message>
      <source>Brightness</source>
      <translation>Luminosité</translation>
    </message>
    <message>
      <source>Contrast</source>
      <translation>Contraste</translation>
    </message>
    <message>
      <source>Saturation</source>
      <translation>Saturation</translation>
    </message>
    <message>
      <source>Blur</source>
      <translation>Flou</translation>
    </message>
    <message>
      <source>Sharpen</source>
      <translation>Netteté</translation>
    </message>
    <message>
      <source>Effect: GrayScale</source>
      <translation>Effet : niveaux de gris</translation>
    </message>
    <message>
      <source>Horizontal</source>
      <translation>Horizontal</translation>
    </message>
    <message>
      <source>Vertical</source>
      <translation>Vertical</translation>
    </message>
    <message>
      <source>To Jpeg</source>
      <translation>En Jpeg</translation>
    </message>
    <message>
      <source>To Bmp</source>
      <translation>En Bmp</translation>
    </message>
    <message>
      <source>To Png</source>
      <translation>En Png</translation>
    </message>
    <message>
      <source>To Pdf</source>
      <translation>En Pdf</translation>
    </message>
    <message>
      <source>To Tga</source>
      <translation>En Tga</translation>
    </message>
    <message>
      <source>To Tiff</source>
      <translation>En Tiff</translation>
    </message>
    <message>
      <source>To Gif</source>
      <translation>En Gif</translation>
    </message>
    <message>
      <source>To Psd</source>
      <translation>En Psd</translation>
    </message>
    <message>
      <source>To Pcx</source>
      <translation>En Pcx</translation>
    </message>
    <message>
      <source>To Ico</source>
      <translation>En Ico</translation>
    </message>
    <message>
      <source>To Webp</source>
      <translation>En Webp</translation>
    </message>
    <message>
      <source>To Avif</source>
      <translation>En Avif</translation>
    </message>
    <message>
      <source>To Jxl</source>
      <translation>En Jxl</translation>
    </message>
    <message>
      <source>Lossless</source>
      <translation>Sans perte</translation>
    </message>
    <message>
      <source>&amp;Effort:</source>
      <translation>&amp;Effort :</translation>
    </message>
    <message>
      <source>S&amp;peed:</source>
      <translation>&amp;Vitesse :</translation>
    </message>
    <message>
      <source>&amp;Distance:</source>
      <translation>&amp;Distance :</translation>
    </message>
    <message>
      <source>&amp;Target:</source>
      <translation>&amp;Cible :</translation>
    </message>
    <message>
      <source>Preset:</source>
      <translation>Préréglage :</translation>
    </message>
    <message>
      <source>Insert a wildcard</source>
      <translation>Insérer un joker</translation>
    </message>
    <message>
      <source>Pattern:</source>
      <translation>Modèle :</translation>
    </message>
    <message>
      <source>Output name:</source>
      <translation>Nom de sortie :</translation>
    </message>
    <message>
      <source>Thumbnail 160 x 160</source>
      <translation>Vignette 160 x 160</translation>
    </message>
    <message>
      <source>E-mail 640 x 480</source>
      <translation>Courriel 640 x 480</translation>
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
      <translation>Publication carrée 1080 x 1080</translation>
    </message>
    <message>
      <source>Print 6 x 4 inches</source>
      <translation>Tirage 6 x 4 pouces</translation>
    </message>
    <message>
      <source>Print A4 210 x 297 mm</source>
      <translation>Impression A4 210 x 297 mm</translation>
    </message>
    <message>
      <source>Image Watermark</source>
      <translation>Filigrane image</translation>
    </message>
    <message>
      <source>Text Watermark</source>
      <translation>Filigrane texte</translation>
    </message>
    <message>
      <source>OffsetX:</source>
      <translation>Décalage X :</translation>
    </message>
    <message>
      <source>OffsetY:</source>
      <translation>Décalage Y :</translation>
    </message>
    <message>
      <source>Size in percent of the picture</source>
      <translation>Taille en pourcentage de l'image</translation>
    </message>
    <message>
      <source>Align</source>
      <translation>Alignement</translation>
    </message>
    <message>
      <source>Opacity:</source>
      <translation>Opacité :</translation>
    </message>
    <message>
      <source>Rotate:</source>
      <translation>Rotation :</translation>
    </message>
    <message>
      <source>Repeat the watermark over the whole picture</source>
      <translation>Répéter le filigrane sur toute l'image</translation>
    </message>
    <message>
      <source>Gap:</source>
      <translation>Espacement :</translation>
    </message>
    <message>
      <source>Browse..</source>
      <translation>Parcourir..</translation>
    </message>
    <message>
      <source>Image:</source>
      <translation>Image :</translation>
    </message>
    <message>
      <source>All</source>
      <translation>Toutes</translation>
    </message>
    <message>
      <source>GIF Image</source>
      <translation>Image GIF</translation>
    </message>
    <message>
      <source>Portable Network Graphics</source>
      <translation>Portable Network Graphics</translation>
    </message>
    <message>
      <source>JPEG Image File</source>
      <translation>Fichier image JPEG</translation>
    </message>
    <message>
      <source>Bitmaps</source>
      <translation>Bitmaps</translation>
    </message>
    <message>
      <source>TIFF Images</source>
      <translation>Images TIFF</translation>
    </message>
    <message>
      <source>Icons</source>
      <translation>Icônes</translation>
    </message>
    <message>
      <source>the file does not exist</source>
      <translation>le fichier n'existe pas</translation>
    </message>
    <message>
      <source>the file holds no picture</source>
      <translation>le fichier ne contient pas d'image</translation>
    </message>
    <message>
      <source>Select an image</source>
      <translation>Choisir une image</translation>
    </message>
    <message>
      <source>Invalid image, please choose a vaild image and try again.</source>
      <translation>Image non valide, veuillez choisir une image valide et réessayer.</translation>
    </message>
    <message>
      <source>Insert a wildcard or a symbol</source>
      <translation>Insérer un joker ou un symbole</translation>
    </message>
    <message>
      <source>Text:</source>
      <translation>Texte :</translation>
    </message>
    <message>
      <source>degree(°)</source>
      <translation>degrés (°)</translation>
    </message>
    <message>
      <source>Font</source>
      <translation>Police</translation>
    </message>
    <message>
      <source>Edge</source>
      <translation>Contour</translation>
    </message>
    <message>
      <source>Shadow</source>
      <translation>Ombre</translation>
    </message>
    <message>
      <source>Cut(&amp;T)</source>
      <translation>Couper(&amp;T)</translation>
    </message>
    <message>
      <source>Copy(&amp;C)</source>
      <translation>Copier(&amp;C)</translation>
    </message>
    <message>
      <source>Paste(&amp;P)</source>
      <translation>Coller(&amp;P)</translation>
    </message>
    <message>
      <source>Font:</source>
      <translation>Police :</translation>
    </message>
    <message>
      <source>Color:</source>
      <translation>Couleur :</translation>
    </message>
    <message>
      <source>The font "%1" is not installed; the text is drawn with "%2".</source>
      <translation>La police « %1 » n'est pas installée ; le texte est dessiné avec « %2 ».</translation>
    </message>
    <message>
      <source>Enabled</source>
      <translation>Activé</translation>
    </message>
    <message>
      <source>Thickness:</source>
      <translation>Épaisseur :</translation>
    </message>
    <message>
      <source>Angle:</source>
      <translation>Angle :</translation>
    </message>
    <message>
      <source>Distance:</source>
      <translation>Distance :</translation>
    </message>
    <message>
      <source>Blur:</source>
      <translation>Flou :</translation>
    </message>
    <message>
      <source>Image</source>
      <translation>Image</translation>
    </message>
    <message>
      <source>Text</source>
      <translation>Texte</translation>
    </message>
    <message>
      <source>Copyright</source>
      <translation>Copyright</translation>
    </message>
    <message>
      <source>Registered</source>
      <translation>Marque déposée</translation>
    </message>
    <message>
      <source>Trademark</source>
      <translation>Marque commerciale</translation>
    </message>
    <message>
      <source>Special Symbol</source>
      <translation>Symbole spécial</translation>
    </message>
    <message>
      <source>Estimated file size: about %1</source>
      <translation>Taille de fichier estimée : environ %1</translation>
    </message>
    <message>
      <source>Estimated file size: estimating...</source>
      <translation>Taille de fichier estimée : calcul en cours...</translation>
    </message>
  </context>
</TS>