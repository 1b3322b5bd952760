package rip.properties;

import java.awt.Dimension;
import java.util.Date;

// The stored properties of the spool information document as a plain bean: a new object holds
// nothing, so XMLEncoder writes every property that is set.
public class XmlSpool {
    private String _VERSION, format, title, dscTitle, dscCreater, bmfFileBaseName,
            previewFileBaseName, thumbnailFileBaseName, preSeparationFileBaseName, jobMemo;
    private Integer clientType, osxAppType, spooled, spoolFileSize, pages;
    private Date date;
    private Double scanDpi, feedDpi;
    private Dimension paperSize, previewSize;
    private Boolean rgbVector, rgbRaster, cmykVector, cmykRaster, grayVector, grayRaster;
    private Long timeAnalyze, timePreRIP, timeJpeg;

    public String get_VERSION() { return _VERSION; }
    public void set_VERSION(String v) { _VERSION = v; }
    public String getFormat() { return format; }
    public void setFormat(String v) { format = v; }
    public String getTitle() { return title; }
    public void setTitle(String v) { title = v; }
    public String getDscTitle() { return dscTitle; }
    public void setDscTitle(String v) { dscTitle = v; }
    public String getDscCreater() { return dscCreater; }
    public void setDscCreater(String v) { dscCreater = v; }
    public String getBmfFileBaseName() { return bmfFileBaseName; }
    public void setBmfFileBaseName(String v) { bmfFileBaseName = v; }
    public String getPreviewFileBaseName() { return previewFileBaseName; }
    public void setPreviewFileBaseName(String v) { previewFileBaseName = v; }
    public String getThumbnailFileBaseName() { return thumbnailFileBaseName; }
    public void setThumbnailFileBaseName(String v) { thumbnailFileBaseName = v; }
    public String getPreSeparationFileBaseName() { return preSeparationFileBaseName; }
    public void setPreSeparationFileBaseName(String v) { preSeparationFileBaseName = v; }
    public String getJobMemo() { return jobMemo; }
    public void setJobMemo(String v) { jobMemo = v; }
    public Integer getClientType() { return clientType; }
    public void setClientType(Integer v) { clientType = v; }
    public Integer getOsxAppType() { return osxAppType; }
    public void setOsxAppType(Integer v) { osxAppType = v; }
    public Integer getSpooled() { return spooled; }
    public void setSpooled(Integer v) { spooled = v; }
    public Integer getSpoolFileSize() { return spoolFileSize; }
    public void setSpoolFileSize(Integer v) { spoolFileSize = v; }
    public Integer getPages() { return pages; }
    public void setPages(Integer v) { pages = v; }
    public Date getDate() { return date; }
    public void setDate(Date v) { date = v; }
    public Double getScanDpi() { return scanDpi; }
    public void setScanDpi(Double v) { scanDpi = v; }
    public Double getFeedDpi() { return feedDpi; }
    public void setFeedDpi(Double v) { feedDpi = v; }
    public Dimension getPaperSize() { return paperSize; }
    public void setPaperSize(Dimension v) { paperSize = v; }
    public Dimension getPreviewSize() { return previewSize; }
    public void setPreviewSize(Dimension v) { previewSize = v; }
    public Boolean getRgbVector() { return rgbVector; }
    public void setRgbVector(Boolean v) { rgbVector = v; }
    public Boolean getRgbRaster() { return rgbRaster; }
    public void setRgbRaster(Boolean v) { rgbRaster = v; }
    public Boolean getCmykVector() { return cmykVector; }
    public void setCmykVector(Boolean v) { cmykVector = v; }
    public Boolean getCmykRaster() { return cmykRaster; }
    public void setCmykRaster(Boolean v) { cmykRaster = v; }
    public Boolean getGrayVector() { return grayVector; }
    public void setGrayVector(Boolean v) { grayVector = v; }
    public Boolean getGrayRaster() { return grayRaster; }
    public void setGrayRaster(Boolean v) { grayRaster = v; }
    public Long getTimeAnalyze() { return timeAnalyze; }
    public void setTimeAnalyze(Long v) { timeAnalyze = v; }
    public Long getTimePreRIP() { return timePreRIP; }
    public void setTimePreRIP(Long v) { timePreRIP = v; }
    public Long getTimeJpeg() { return timeJpeg; }
    public void setTimeJpeg(Long v) { timeJpeg = v; }
}
